/*
 * Times the main window's own work on a copy of a case's database. Both figures get their window
 * from windowFor, which keeps one StartedWindow in a global and makes a new one only for another
 * size, so transactions added by one figure are still there for the next. Each figure brings up
 * its view before the timed loop and checks the outcome after it.
 */
#include "WindowBenchmarks.h"

#include "Registration.h"
#include "ScriptedPrompts.h"
#include "app/Un_Utama.h"
#include "platform/AmountEdit.h"
#include "platform/ProgramFolder.h"
#include "platform/StringGrid.h"
#include "records/Un_add_edit_trans.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace tarvo::bench {

namespace {

// The main window started on a copy of a case's database, with the last user's last card picked.
// One is kept at a time: the window of the next size replaces it.
struct StartedWindow {
    QString caseName;
    // Declared before window, so it is made first and destroyed last, and is there for the
    // window's whole life.
    ScriptedPrompts prompts;
    TFrm_Utama window;
    int user = 0;
    int card = 0;
    int statements = 0;

    explicit StartedWindow(const Case& c) : caseName(c.shape.name())
    {
        const QString folder = c.folder + QStringLiteral("/window");
        QDir().mkpath(folder);
        QFile::remove(folder + QStringLiteral("/TarvoDb.xml"));
        QFile::copy(c.dbFile, folder + QStringLiteral("/TarvoDb.xml"));
        // The window is a member and already constructed here; the folder has to be set before
        // show() does the start-up.
        platform::setProgramFolder(folder);
        window.show(); // the start-up: sample user rebuilt, saved, user list filled
        user = window.cmb_user_name->count() - 1;
        window.cmb_user_name->setCurrentIndex(user);
        window.cmb_user_nameSelect();
        card = window.StrGrd_ccd->rowCount() - 1;
        window.StrGrd_ccd->setCurrentRow(card);
        window.StrGrd_ccdClick();
        statements = window.StrGrd_stat_trans->rowCount() - 1;
    }

    // Row 0 of both grids is the heading, so a row number is one above its child number: the card
    // picked in row 2 is child(1).
    Node lastStatement() { return window.database().userTable().child(user).child(card - 1).child(statements - 1); }
};

std::unique_ptr<StartedWindow> current;

StartedWindow& windowFor(const Case& c)
{
    if (!current || current->caseName != c.shape.name()) {
        // Without this the old window would live on until the new one is built, after the program
        // folder has moved.
        current.reset();
        current = std::make_unique<StartedWindow>(c);
    }
    return *current;
}

} // namespace

void registerWindowBenchmarks(const Case& c)
{
    registerFigure(c, "add_transaction", [c](benchmark::State& state) {
        StartedWindow& w = windowFor(c);
        w.window.stat_no = w.statements;
        w.window.lbl_trans->click();
        const int before = w.lastStatement().childCount();
        for (auto _ : state) {
            w.prompts.dialogSteps << [](QDialog& dialog) {
                auto& trans = static_cast<TFrm_add_edit_trans&>(dialog);
                trans.Edt_desc->setText(QStringLiteral("CORNER STORE BENCH"));
                trans.Edt_charge->setText(QStringLiteral("12.34"));
                trans.BitBtn1->click();
            };
            w.window.Add_Trans();
        }
        const int after = w.lastStatement().childCount();
        // With 10 transactions before and 3 iterations, the statement must hold 13 and the grid 14
        // rows, its heading included.
        if (after != before + int(state.iterations()) || w.window.StrGrd_stat_trans->rowCount() != after + 1
            || !w.prompts.takeBoxes().isEmpty())
            state.SkipWithError("the transaction was not added, saved and listed");
    });
    registerFigure(c, "baca_stat_100", [c](benchmark::State& state) {
        StartedWindow& w = windowFor(c);
        w.window.lbl_stat->click();
        for (auto _ : state)
            w.window.baca_stat();
        if (w.window.StrGrd_stat_trans->rowCount() != 101)
            state.SkipWithError("the card does not list 100 statements");
    });
}

} // namespace tarvo::bench

namespace tarvo::bench {

// The kept window is a global: left alone, it would be destroyed after main returns, when the
// QApplication is gone.
void releaseWindow()
{
    current.reset();
}

} // namespace tarvo::bench
