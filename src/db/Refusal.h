#pragma once

#include <QString>

namespace tarvo {

// Why the bytes of a database file are not opened, and where.
struct Refusal {
    enum Kind {
        NotXml,       // breaks a rule of XML
        NotFaithful,  // XML, but not something a save could write back as it was read
    };
    Kind kind;
    QString reason;
    qsizetype offset = -1; // in the text that was checked; -1 where there is no one place
};

} // namespace tarvo
