/* The mouse pointer as X shows it: how many pixels of its image are not
 * transparent (0 for a hidden pointer). Prints that number.
 *   pointer-image */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) return 3;
    int opaque = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i) {
        if (cursor->pixels[i] >> 24 & 0xFF) ++opaque;
    }
    printf("%d\n", opaque);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
