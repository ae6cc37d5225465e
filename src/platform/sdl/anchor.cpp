namespace sky { void sdl_anchor() {} }
