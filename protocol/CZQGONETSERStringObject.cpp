#include "protocol/CZQGONETSERStringObject.h"

// Encoding always re-encodes the text; the UTF-8 form is cached because the
// size is asked before the content is written.
qsizetype TZQGONETSERStringObject::content_Size() const {
    if (utf8_cache.isNull())
        utf8_cache = the_value.toUtf8();
    return utf8_cache.size();
}

void TZQGONETSERStringObject::append_Content(QByteArray& out) const {
    content_Size();
    out.append(utf8_cache);
}
