/*
 * Runs a main window on a temporary program folder: the constructor fills the folder, makes it the
 * program folder and only then creates the window; the destructor undoes this in reverse.
 */
#include "MainFixture.h"

#include "platform/ProgramFolder.h"
#include "platform/StringGrid.h"

MainFixture::MainFixture(const QByteArray& database, const std::function<void(TestFolder&)>& prepare)
{
    if (!database.isEmpty())
        folder.write(QStringLiteral("TarvoDb.xml"), database);
    if (prepare)
        prepare(folder);
    platform::setProgramFolder(folder.path());
    window = std::make_unique<TFrm_Utama>();
    window->show();
}

MainFixture::~MainFixture()
{
    window.reset();
    platform::setProgramFolder({});
}

void MainFixture::nextDialogCancel(std::function<void(QDialog&)> look)
{
    // The step runs after this function has returned, so it holds its own copy of look.
    prompts.dialogSteps << [look](QDialog& d) {
        if (look)
            look(d);
        d.reject();
    };
}

const tarvo::Document* MainFixture::saved() const
{
    m_saved.open(folder.dbFile());
    return &m_saved;
}

QStringList gridRows(const platform::StringGrid* grid)
{
    QStringList rows;
    // Row 0 holds the headers; cell() takes the column first.
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->cell(c, r);
        rows << cells.join(u'|');
    }
    return rows;
}
