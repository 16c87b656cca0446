// The folders of the source tree form layers: a file includes only files of
// its own folder or of lower folders, and no circle of includes runs through
// files of different folders. The check reads the `#include "folder/file"`
// lines of every source file; the tree's own test below fails on the first
// include that breaks a layer.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Lower numbers lie lower. Resources are data (texts, templates, pictures)
// that every folder may use; the screen folders are peers.
const std::map<QString, int> kFolderRanks = {
    {QStringLiteral("resources"), 0},  {QStringLiteral("platform"), 1},   {QStringLiteral("toolkit"), 2},
    {QStringLiteral("core"), 3},       {QStringLiteral("controls"), 4},   {QStringLiteral("mainscreen"), 5},
    {QStringLiteral("tools"), 6},      {QStringLiteral("screens"), 6},    {QStringLiteral("settings"), 6},
    {QStringLiteral("skineditor"), 6}, {QStringLiteral("app"), 7},
};

struct SourceFile {
    QString path;        // from the top of the tree, "core/IniStore.cpp"
    QStringList includes; // as written between the quotes
};

QString FolderOf(const QString& path)
{
    return path.section(QLatin1Char('/'), 0, 0);
}

int RankOf(const QString& path)
{
    const auto found = kFolderRanks.find(FolderOf(path));
    return found == kFolderRanks.end() ? -1 : found->second;
}

// "file: includes target" for every include of a higher folder.
QStringList LayerViolations(const std::vector<SourceFile>& files)
{
    QStringList violations;
    for (const SourceFile& file : files) {
        for (const QString& target : file.includes) {
            const int targetRank = RankOf(target);
            if (targetRank > RankOf(file.path))
                violations << file.path + QStringLiteral(" includes ") + target;
        }
    }
    return violations;
}

// Each circle of includes that runs through more than one folder, as the
// sorted list of its files (the strongly connected parts of the include
// graph, found with Tarjan's method).
std::vector<QStringList> CrossFolderCircles(const std::vector<SourceFile>& files)
{
    QHash<QString, int> indexOf;
    for (size_t i = 0; i < files.size(); ++i)
        indexOf.insert(files[i].path, int(i));
    std::vector<std::vector<int>> edges(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        for (const QString& target : files[i].includes) {
            if (indexOf.contains(target))
                edges[i].push_back(indexOf.value(target));
        }
    }

    const int n = int(files.size());
    std::vector<int> order(n, -1), low(n, 0);
    std::vector<bool> onStack(n, false);
    std::vector<int> stack;
    std::vector<QStringList> circles;
    int counter = 0;
    // Iterative depth-first search: a frame is a file and its next edge.
    for (int root = 0; root < n; ++root) {
        if (order[root] >= 0)
            continue;
        std::vector<std::pair<int, size_t>> frames{{root, 0}};
        order[root] = low[root] = counter++;
        stack.push_back(root);
        onStack[root] = true;
        while (!frames.empty()) {
            auto& [v, next] = frames.back();
            if (next < edges[v].size()) {
                const int w = edges[v][next++];
                if (order[w] < 0) {
                    order[w] = low[w] = counter++;
                    stack.push_back(w);
                    onStack[w] = true;
                    frames.push_back({w, 0});
                } else if (onStack[w]) {
                    low[v] = std::min(low[v], order[w]);
                }
                continue;
            }
            const int done = v;
            frames.pop_back();
            if (!frames.empty())
                low[frames.back().first] = std::min(low[frames.back().first], low[done]);
            if (low[done] != order[done])
                continue;
            QStringList members;
            QStringList folders;
            int w = -1;
            do {
                w = stack.back();
                stack.pop_back();
                onStack[w] = false;
                members << files[w].path;
                folders << FolderOf(files[w].path);
            } while (w != done);
            folders.removeDuplicates();
            if (members.size() > 1 && folders.size() > 1) {
                members.sort();
                circles.push_back(members);
            }
        }
    }
    return circles;
}

// The sources of the layered folders under root, with their quoted includes.
std::vector<SourceFile> ReadTree(const QString& root)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    std::vector<SourceFile> files;
    for (const auto& [folder, rank] : kFolderRanks) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString hostPath = it.next();
            QFile file(hostPath);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                ADD_FAILURE() << "cannot read " << hostPath.toStdString();
                continue;
            }
            SourceFile source{QDir(root).relativeFilePath(hostPath), {}};
            while (!file.atEnd()) {
                const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
                if (match.hasMatch())
                    source.includes << match.captured(1);
            }
            files.push_back(source);
        }
    }
    return files;
}

std::string Joined(const QStringList& lines)
{
    return lines.join(QStringLiteral("\n")).toStdString();
}

} // namespace

TEST(Structure, CheckFindsIncludesOfHigherFoldersAndCirclesAcrossFolders)
{
    const std::vector<SourceFile> tree = {
        {QStringLiteral("core/Store.cpp"), {QStringLiteral("core/Store.h"), QStringLiteral("platform/Fs.h"),
                                            QStringLiteral("resources/Texts.h")}},
        {QStringLiteral("core/Store.h"), {}},
        {QStringLiteral("core/Start.cpp"), {QStringLiteral("mainscreen/Menu.h")}},
        {QStringLiteral("platform/Fs.h"), {QStringLiteral("controls/Picture.h")}},
        {QStringLiteral("mainscreen/Menu.h"), {QStringLiteral("core/Store.h"), QStringLiteral("tools/Media.h")}},
        {QStringLiteral("tools/Media.h"), {QStringLiteral("screens/Clock.h"), QStringLiteral("Generated.h")}},
        {QStringLiteral("screens/Clock.h"), {QStringLiteral("tools/Media.h")}},
        {QStringLiteral("screens/A.h"), {QStringLiteral("screens/B.h")}},
        {QStringLiteral("screens/B.h"), {QStringLiteral("screens/A.h")}},
        {QStringLiteral("app/Main.cpp"), {QStringLiteral("skineditor/Editor.h"), QStringLiteral("core/Store.h")}},
    };
    EXPECT_EQ(LayerViolations(tree), (QStringList{QStringLiteral("core/Start.cpp includes mainscreen/Menu.h"),
                                                  QStringLiteral("platform/Fs.h includes controls/Picture.h"),
                                                  QStringLiteral("mainscreen/Menu.h includes tools/Media.h")}));
    // Peers may include each other, but not round in a circle; a circle
    // inside one folder is that folder's own business.
    const std::vector<QStringList> circles = CrossFolderCircles(tree);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], (QStringList{QStringLiteral("screens/Clock.h"), QStringLiteral("tools/Media.h")}));
}

TEST(Structure, LongCircleThroughThreeFoldersIsFoundOnce)
{
    const std::vector<SourceFile> tree = {
        {QStringLiteral("tools/A.h"), {QStringLiteral("tools/B.h")}},
        {QStringLiteral("tools/B.h"), {QStringLiteral("settings/C.h")}},
        {QStringLiteral("settings/C.h"), {QStringLiteral("skineditor/D.h")}},
        {QStringLiteral("skineditor/D.h"), {QStringLiteral("tools/A.h"), QStringLiteral("skineditor/E.h")}},
        {QStringLiteral("skineditor/E.h"), {}},
    };
    EXPECT_TRUE(LayerViolations(tree).isEmpty());
    const std::vector<QStringList> circles = CrossFolderCircles(tree);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], (QStringList{QStringLiteral("settings/C.h"), QStringLiteral("skineditor/D.h"),
                                       QStringLiteral("tools/A.h"), QStringLiteral("tools/B.h")}));
}

TEST(Structure, SourceTreeKeepsItsLayers)
{
    const std::vector<SourceFile> tree = ReadTree(QStringLiteral(VORNDEK_SOURCE_DIR));
    const auto menu = std::find_if(tree.begin(), tree.end(),
                                   [](const SourceFile& f) { return f.path == QLatin1String("mainscreen/MainMenuDlg.h"); });
    ASSERT_NE(menu, tree.end()) << "the tree was not read";
    EXPECT_TRUE(menu->includes.contains(QStringLiteral("core/IniStore.h")));

    const QStringList violations = LayerViolations(tree);
    EXPECT_TRUE(violations.isEmpty()) << Joined(violations);
    for (const QStringList& circle : CrossFolderCircles(tree))
        ADD_FAILURE() << "include circle: " << Joined(circle);
}
