namespace sky { void game_anchor() {} }
