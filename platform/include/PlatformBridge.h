// The services only the host can give the game: opening a link, opening a mail
// composer, ending the application, and two calls that prove the bridge works.
// Two builds define these functions: the JNI build calls the phone host's Java
// activity, the desktop build uses the desktop's own opener and the run loop.
// A game binary links exactly one of them.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Opens a web or store link outside the game; the game keeps running.
// `url` is a NUL-terminated UTF-8 text; a null pointer counts as an empty text.
void openURL(const char* url);

// Opens a mail composer addressed to `address` (same rules as `url`).
void openMail(const char* address);

// How the last openURL or openMail went, as far as the host can tell:
// 1 opened (or the host tells nothing more), 0 not known yet (the opener still
// runs), -1 failed (the link was refused, no opener could start, or the opener
// ended with a failure status). Asked again later, 0 turns into 1 or -1.
int linkOpenStatus(void);

// Hands `text` to the person as a file named `fileName` to take away: the
// browser's download. 1 when the host offered it; 0 when it has no such service
// (the desktop and the phone keep the file the game wrote in its directory).
int offerDownload(const char* fileName, const char* text);

// Ends the application. Nothing is saved at this moment.
void exitApplication();

// Round trips that show the bridge reaches the host; the game screen logs them.
void testVoidJNDI();
int testAdditionJNDI(float a, float b);

#ifdef __cplusplus
}
#endif
