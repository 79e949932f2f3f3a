#pragma once

#include "TestFolder.h"

#include <QString>

// A name as a person might type it that looks like markup: bold tags, an ampersand and an image
// that names a file of the test folder. Where the name is rendered as markup, that file is
// opened, which the probe sees (through inotify; elsewhere it sees nothing).
class MarkupProbe {
public:
    explicit MarkupProbe(const TestFolder& folder);
    ~MarkupProbe();
    MarkupProbe(const MarkupProbe&) = delete;
    MarkupProbe& operator=(const MarkupProbe&) = delete;

    // a <b>x</b> & <img src="file:///…/probe.png">
    const QString name;
    // Whether opening the image can be seen here.
    bool watching() const { return m_watch >= 0; }
    // Whether anything opened the image since the probe was made.
    bool imageOpened() const;

private:
    int m_watch = -1;
    mutable bool m_opened = false;
};
