// placeholder until the first runtime source lands
namespace sky { void platform_anchor() {} }
