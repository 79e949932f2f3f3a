/* iconv over MultiByteToWideChar and WideCharToMultiByte: one call converts all the input it is
   given, as libofx passes one line at a time. Bytes that are no character of the source code
   page stop the conversion with EILSEQ, and nothing of that call is converted. */
#include "iconv.h"

#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <windows.h>

struct converter {
    UINT from;
    UINT to;
};

static int same(const char* a, const char* b)
{
    return _stricmp(a, b) == 0;
}

/* The code page of a name, 0 when it is not one of these. */
static UINT codePage(const char* name)
{
    if (same(name, "UTF-8") || same(name, "UTF8"))
        return CP_UTF8;
    if (same(name, "ISO-8859-1") || same(name, "8859-1") || same(name, "LATIN1") || same(name, "ISO8859-1"))
        return 28591;
    const char* digits = NULL;
    if (_strnicmp(name, "CP", 2) == 0)
        digits = name + 2;
    else if (_strnicmp(name, "WINDOWS-", 8) == 0)
        digits = name + 8;
    if (!digits || !*digits)
        return 0;
    char* end = NULL;
    const unsigned long page = strtoul(digits, &end, 10);
    return *end == '\0' && page > 0 && page < 65536 && IsValidCodePage((UINT)page) ? (UINT)page : 0;
}

iconv_t iconv_open(const char* tocode, const char* fromcode)
{
    const UINT to = codePage(tocode);
    const UINT from = codePage(fromcode);
    if (!to || !from) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    struct converter* c = malloc(sizeof *c);
    if (!c) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    c->from = from;
    c->to = to;
    return c;
}

size_t iconv(iconv_t cd, const char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft)
{
    const struct converter* c = cd;
    if (!inbuf || !*inbuf || !*inbytesleft)
        return 0; /* no shift state to reset */
    if (*inbytesleft > INT32_MAX) {
        errno = E2BIG;
        return (size_t)-1;
    }
    const int inSize = (int)*inbytesleft;
    const DWORD strict = c->from == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int wide = MultiByteToWideChar(c->from, strict, *inbuf, inSize, NULL, 0);
    if (wide <= 0) {
        errno = EILSEQ;
        return (size_t)-1;
    }
    WCHAR* text = malloc(sizeof(WCHAR) * (size_t)wide);
    if (!text) {
        errno = ENOMEM;
        return (size_t)-1;
    }
    MultiByteToWideChar(c->from, strict, *inbuf, inSize, text, wide);
    const int needed = WideCharToMultiByte(c->to, 0, text, wide, NULL, 0, NULL, NULL);
    if (needed <= 0 || (size_t)needed > *outbytesleft) {
        free(text);
        errno = needed <= 0 ? EILSEQ : E2BIG;
        return (size_t)-1;
    }
    WideCharToMultiByte(c->to, 0, text, wide, *outbuf, needed, NULL, NULL);
    free(text);
    *inbuf += inSize;
    *inbytesleft = 0;
    *outbuf += needed;
    *outbytesleft -= (size_t)needed;
    return 0;
}

int iconv_close(iconv_t cd)
{
    free(cd);
    return 0;
}
