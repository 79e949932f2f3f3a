/*
 * Installs itself as the program's file dialogs when made and resets them to nullptr when
 * destroyed. Open and save requests draw on one list of answers, in the order they are made.
 */
#pragma once

#include "platform/FileDialogs.h"

#include <QStringList>

// Answers the file dialogs with the paths given, and records their captions.
struct ScriptedFileDialogs : platform::FileDialogs {
    ScriptedFileDialogs() { platform::setFileDialogs(this); }
    ~ScriptedFileDialogs() override { platform::setFileDialogs(nullptr); }
    QString openFile(QWidget*, const QString& caption, const QString& filter) override
    {
        asked << caption + u' ' + filter;
        // An empty path is returned once the answers run out.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suffix) override
    {
        // A save is recorded as caption, filter and suffix, separated by spaces.
        return openFile(parent, caption, filter + u' ' + suffix);
    }
    QStringList answers;
    QStringList asked;
};
