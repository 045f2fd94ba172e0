// The home page address that the About box shows on its button and opens with the shell.
#ifndef APP_HOMEPAGE_H
#define APP_HOMEPAGE_H

// The project's own placeholder address; the one place to change it.
inline const char* const HOME_PAGE_ADDRESS = "https://korvane.example.org/";

#endif
