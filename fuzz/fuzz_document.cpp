// A database file from arbitrary bytes, up to 64 KiB: opening either succeeds or raises DbError,
// the readers over an opened document either succeed or raise the program's own errors, what a
// save would write opens again, saves to the same bytes and is never more than a small factor
// larger than what was read. Then nodes are deleted and added again through the edits the
// commands make (a delete, its undo, a delete and an add at the end of the parent), and after
// each the file a save would write passes the same checks.
#include "db/Document.h"
#include "db/Error.h"
#include "ledger/Edit.h"
#include "ledger/StatementRows.h"
#include "records/DateText.h"

#include <QHash>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// The statement as the report and the commands of the transactions view read it.
void readStatement(tarvo::Node statement)
{
    tarvo::statementPeriod(statement);
    for (const tarvo::TransactionLine& line : tarvo::statementRow(statement, tarvo::StatementDetail::Lines).lines)
        tarvo::dateFromText(line.date);
}

// Each level reads as the lists do; an error ends that element only, as it ends one command.
void readAll(const tarvo::Document& doc)
{
    const tarvo::Node users = doc.root().child(0);
    for (tarvo::Node user : users.children()) {
        try {
            user.attr("User_Name");
            for (tarvo::Node card : user.children()) {
                card.attr("Ccd_Name");
                card.attr("Ccd_Provider");
                tarvo::statementRows(card); // the statements list: keeps its error, never throws
                for (tarvo::Node statement : card.children()) {
                    try {
                        readStatement(statement);
                    } catch (const tarvo::Error&) {
                    }
                }
            }
        } catch (const tarvo::Error&) {
        }
    }
}

// A save may indent every node by up to the deepest nesting allowed, write '"' as "&quot;" and add
// the declaration: never more than this factor times what was read, plus the declaration.
constexpr qsizetype growthFactor = 8;
constexpr qsizetype declarationBytes = 64;

// What a save of doc writes, checked as every save must be: it opens again, without refusal, and
// saves to the same bytes; and it stays within the growth bound of the bytes read.
void checkedSave(tarvo::Document& doc, qsizetype bytesRead)
{
    const QByteArray saved = doc.serialize();
    if (saved.size() > growthFactor * bytesRead + declarationBytes)
        std::abort();
    tarvo::Document again;
    try {
        again.openBytes(saved, QStringLiteral("saved"));
    } catch (const tarvo::DbError&) {
        std::abort();
    }
    if (again.serialize() != saved)
        std::abort();
}

// Paths of the first nodes below the document element, in document order.
std::vector<tarvo::Path> somePaths(pugi::xml_node root, size_t most)
{
    std::vector<tarvo::Path> paths;
    std::vector<std::pair<pugi::xml_node, tarvo::Path>> pending{{root, {}}};
    while (!pending.empty() && paths.size() < most) {
        auto [node, path] = pending.back();
        pending.pop_back();
        int position = 0;
        std::vector<std::pair<pugi::xml_node, tarvo::Path>> children;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            children.push_back({child, path + tarvo::Path{position++}});
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(*it);
        if (!path.isEmpty())
            paths.push_back(path);
    }
    return paths;
}

// Deletes the node at path through the edits of the commands, undoes that, then deletes it again
// and adds it back as the last child of its parent, as a delete and an add would.
void deleteAndAddAgain(tarvo::Document& doc, const tarvo::Path& path, qsizetype bytesRead)
{
    const pugi::xml_node root = doc.root().raw();
    const tarvo::Path parent = path.mid(0, path.size() - 1);
    const tarvo::Edit undo = tarvo::apply(root, tarvo::Edit::remove(parent, path.last()));
    checkedSave(doc, bytesRead);
    // Undone, the delete leaves what a save writes as it was; copies keep every node, though a
    // processing instruction without content loses the blank before its "?>".
    tarvo::apply(root, undo);
    checkedSave(doc, bytesRead);
    const tarvo::Edit removed = tarvo::apply(root, tarvo::Edit::remove(parent, path.last()));
    pugi::xml_node parentNode = root;
    for (int position : parent)
        for (parentNode = parentNode.first_child(); position-- > 0;)
            parentNode = parentNode.next_sibling();
    const int end = int(std::distance(parentNode.begin(), parentNode.end()));
    tarvo::apply(root, tarvo::Edit::insert(parent, end, removed.nodes));
    checkedSave(doc, bytesRead);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tarvo::Document doc;
    try {
        doc.openBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz"));
    } catch (const tarvo::DbError&) {
        return 0;
    }
    try {
        readAll(doc);
    } catch (const tarvo::Error&) {
    }
    // A saved file must open again, or the next start would meet a database it cannot read.
    const qsizetype bytesRead = qsizetype(size);
    checkedSave(doc, bytesRead);
    // The nodes to move, picked by the input itself so that a replay picks the same.
    std::mt19937 pick(qHash(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))));
    for (int i = 0; i < 4; ++i) {
        const std::vector<tarvo::Path> paths = somePaths(doc.root().raw(), 256);
        if (paths.empty())
            break;
        deleteAndAddAgain(doc, paths[pick() % paths.size()], bytesRead);
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Inputs up to 64 KiB unless the run says otherwise: room for deep nesting, long values and
    // many records.
    static std::vector<char*> args(*argv, *argv + *argc);
    static char maxLength[] = "-max_len=65536";
    if (std::none_of(args.begin(), args.end(), [](const char* a) { return std::strncmp(a, "-max_len=", 9) == 0; }))
        args.push_back(maxLength);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}
