/* The part of iconv that libofx uses, over Windows' own code page converters: Debian has no
   MinGW iconv. Built by scripts/windows-toolchain.sh into the cross build's prefix. */
#ifndef TARVO_WINDOWS_ICONV_H
#define TARVO_WINDOWS_ICONV_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* iconv_t;

/* Names: UTF-8, ISO-8859-1 (and 8859-1, LATIN1), CP<n> and WINDOWS-<n>, in any case. */
iconv_t iconv_open(const char* tocode, const char* fromcode);
size_t iconv(iconv_t cd, const char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft);
int iconv_close(iconv_t cd);

#ifdef __cplusplus
}
#endif

#endif
