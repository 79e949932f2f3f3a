#pragma once

#include "ScriptedPrompts.h"
#include "TestFolder.h"
#include "app/Un_Utama.h"
#include "db/Document.h"

#include <QDialog>
#include <QPushButton>
#include <functional>
#include <memory>

// A main window started offscreen in its own program folder, with scripted boxes and dialogs.
struct MainFixture {
    // Writes the database file first when bytes are given; an empty folder otherwise. prepare
    // runs on the folder before the window starts.
    explicit MainFixture(const QByteArray& database = {}, const std::function<void(TestFolder&)>& prepare = {});
    ~MainFixture();

    // The next modal dialog: fill() runs on it, then its OK button is pressed.
    template <typename Dialog>
    void nextDialogOk(std::function<void(Dialog&)> fill)
    {
        prompts.dialogSteps << [fill](QDialog& d) {
            auto& dialog = dynamic_cast<Dialog&>(d);
            fill(dialog);
            dialog.BitBtn1->click();
        };
    }
    // The next modal dialog is looked at, then cancelled.
    void nextDialogCancel(std::function<void(QDialog&)> look = {});

    QByteArray fileBytes() const { return folder.read(QStringLiteral("TarvoDb.xml")); }
    // The saved file, parsed afresh; valid until the next call.
    const tarvo::Document* saved() const;
    // Clicks a button of the window (through its real signal).
    static void click(QPushButton* button) { button->click(); }

    TestFolder folder;
    ScriptedPrompts prompts;
    std::unique_ptr<TFrm_Utama> window;

private:
    mutable tarvo::Document m_saved;
};

// The texts of a grid's data rows, cells joined by "|".
QStringList gridRows(const platform::StringGrid* grid);
