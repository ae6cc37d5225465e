# The web page in a real browser, as a test of the desktop build's tree: web/test/run-page-test.sh
# builds the page with emscripten and plays it in headless Chromium. Not in the sanitizer build
# (the page is built alike there; once is enough).
if(NOT SKYHANGAR_SANITIZE)
  add_test(NAME web_page_in_browser COMMAND "${CMAKE_SOURCE_DIR}/web/test/run-page-test.sh" "${CMAKE_BINARY_DIR}")
  set_tests_properties(web_page_in_browser PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77 LABELS web)
endif()
