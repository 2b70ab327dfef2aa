#pragma once

namespace web {

// Connects the game to the page's data packages (web/data.js): screens wait on the loading
// screen for files still on their way, pictures come decoded by the browser, and music that
// arrives after it was asked for starts then.
void connectPageData();

}  // namespace web
