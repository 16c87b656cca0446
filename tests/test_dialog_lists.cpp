// Selecting stored values in lists, and lists built from templates.

#include "toolkit/Dialog.h"
#include "toolkit/ListSelection.h"

#include <QComboBox>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Order and content matter to the tests: "1" and "2" are also beginnings of later entries ("10",
// "20"), nothing begins with "4", and "25" stands at index 8.
const QStringList kIntervals = {"1", "2", "3", "5", "7", "10", "15", "20", "25", "30"};

platform::DialogTemplate ListsTemplate()
{
    // Rows are 12 units apart, so ids 1 to 4 start at y = 2, 14, 26 and 38 and do not overlap. The
    // ids must stay consecutive from 1 for this to hold within the 60 units of height.
    auto list = [](int id, const char* kind, QStringList styles, QStringList items) {
        platform::ControlTemplate c;
        c.id = id;
        c.kind = QString::fromLatin1(kind);
        c.rect = QRect(2, 2 + (id - 1) * 12, 60, 10);
        c.styles = styles;
        c.items = items;
        return c;
    };
    platform::DialogTemplate t;
    t.id = 9200;
    t.size = QSize(80, 60);
    // The tests reach these by id: 1 is an unsorted drop-down, 2 a sorted one given out of order
    // with two names differing only in case, 3 a list box, 4 a combo box without styles.
    t.controls = {
        list(1, "combobox", {QStringLiteral("dropdownlist")}, kIntervals),
        list(2, "combobox", {QStringLiteral("dropdownlist"), QStringLiteral("sort")},
             {"COM3:", "com1:", "COM2:", "Com1:"}),
        list(3, "listbox", {}, kIntervals),
        list(4, "combobox", {}, kIntervals),
    };
    return t;
}

} // namespace

TEST(ListSelection, FirstEntryBeginningWithTheValueWithoutRegardToCase)
{
    struct Case {
        const char* name;
        QStringList entries;
        QString value;
        int index;
    };
    // "Blue Sky" stands before "blue" on purpose: a search for "BLUE" must give 0, so an exact
    // match further down gets no preference.
    const QStringList skins = {"Blue Sky", "blue", "Default", "스킨 [1]"};
    // The entry has to begin with the value, never the reverse, which is why "Default skin" finds
    // nothing although "Default" is there. An empty value would begin every entry, yet counts as
    // no match.
    const Case cases[] = {
        {"1 picks 1, not 10", kIntervals, "1", 0},
        {"2 picks 2, not 20", kIntervals, "2", 1},
        {"3 picks 3, not 30", kIntervals, "3", 2},
        {"a value no entry begins with", kIntervals, "4", -1},
        {"empty value", kIntervals, "", -1},
        {"case does not count", skins, "DEFAULT", 2},
        {"the first of two", skins, "BLUE", 0},
        {"a prefix of an entry", skins, "def", 2},
        {"longer than every entry", skins, "Default skin", -1},
        {"Korean and brackets", skins, QStringLiteral("스킨 ["), 3},
        {"no entries", {}, "1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::FindEntryStartingWith(c.entries, c.value), c.index);
    }
}

TEST(ListSelection, UnmatchedValueLeavesTheSelectionAsItWas)
{
    CDialog dlg(ListsTemplate());
    ASSERT_TRUE(dlg.Create());
    auto& dropDown = dlg.ControlAs<QComboBox>(1);
    auto& listBox = dlg.ControlAs<QListWidget>(3);
    auto& combo = dlg.ControlAs<QComboBox>(4);
    // A plain QComboBox makes its first inserted item current, so -1 shows that creating the
    // dialog deliberately leaves the list unselected.
    EXPECT_EQ(dropDown.currentIndex(), -1) << "a list opens without a selection";
    EXPECT_EQ(dlg.GetDlgItemText(1), QString()) << "and reads as empty";
    EXPECT_EQ(listBox.selectedItems().size(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(dlg.GetDlgItemText(4), QString());

    EXPECT_EQ(platform::SelectString(dropDown, QStringLiteral("4")), -1);
    EXPECT_EQ(dropDown.currentIndex(), -1);
    EXPECT_EQ(platform::SelectString(dropDown, QStringLiteral("2")), 1);
    EXPECT_EQ(dlg.GetDlgItemText(1), QStringLiteral("2"));
    // Runs after "2" was selected, so clearing the selection or falling back to the first entry
    // would both show up here.
    for (const QString& unmatched : {QString(), QStringLiteral("4")}) {
        EXPECT_EQ(platform::SelectString(dropDown, unmatched), -1);
        EXPECT_EQ(dlg.GetDlgItemText(1), QStringLiteral("2")) << "kept";
    }

    EXPECT_EQ(platform::SelectString(listBox, QStringLiteral("1")), 0);
    EXPECT_EQ(platform::SelectString(listBox, QStringLiteral("x")), -1);
    EXPECT_EQ(listBox.currentRow(), 0);
    // QListWidget keeps the current row and the selected items separately, so both are checked
    // after the failed search.
    EXPECT_TRUE(listBox.item(0)->isSelected());
    EXPECT_EQ(platform::SelectString(combo, QStringLiteral("25")), 8);
    EXPECT_EQ(dlg.GetDlgItemText(4), QStringLiteral("25"));
}

TEST(ListSelection, SortedListsPlaceEachEntryWithoutRegardToCase)
{
    CDialog dlg(ListsTemplate());
    ASSERT_TRUE(dlg.Create());
    auto& ports = dlg.ControlAs<QComboBox>(2);
    QStringList shown;
    for (int i = 0; i < ports.count(); ++i)
        shown << ports.itemText(i);
    // A case-sensitive sort would give "COM2:", "COM3:", "Com1:", "com1:". Here "com1:" precedes
    // "Com1:" only because it came first in the template.
    EXPECT_EQ(shown, (QStringList{"com1:", "Com1:", "COM2:", "COM3:"})) << "equal names keep their order";
    EXPECT_EQ(ports.currentIndex(), -1);

    // Selects "COM2:" at index 2. The insertions below must not disturb it: "COM3" goes in after
    // it, while "com0:" goes in at 0 and moves it to index 3.
    platform::SelectString(ports, QStringLiteral("com2"));
    EXPECT_EQ(platform::AddString(ports, QStringLiteral("COM3")), 3) << "before \"COM3:\", which it begins";
    EXPECT_EQ(platform::AddString(ports, QStringLiteral("com0:")), 0);
    EXPECT_EQ(ports.currentText(), QStringLiteral("COM2:")) << "the selection stays on its entry";
    auto& unsorted = dlg.ControlAs<QComboBox>(1);
    // "0" would go first in a sorted list; the returned index 10 is the old count, so it went to
    // the end.
    EXPECT_EQ(platform::AddString(unsorted, QStringLiteral("0")), kIntervals.size()) << "appended";

    QListWidget skins;
    // Marked as sorted while still empty, so each later AddString finds its place among entries
    // already in order.
    platform::SetSorted(skins);
    for (const char* name : {"Night", "default", "Blue"})
        platform::AddString(skins, QString::fromLatin1(name));
    EXPECT_EQ(skins.item(0)->text(), QStringLiteral("Blue"));
    // This index tells the two orders apart: with case counting, "Night" would come before
    // "default".
    EXPECT_EQ(skins.item(1)->text(), QStringLiteral("default"));
}

TEST(ListSelection, ManyEntriesAtOnceSortAsOneByOne)
{
    const QStringList names = {"navi.png", "Navi.png", "bg.jpg", "BTN_a.png", "btn_a.png", "zz.gif", "A.bmp"};
    QComboBox oneByOne, atOnce, unsorted;
    for (QComboBox* list : {&oneByOne, &atOnce}) {
        platform::SetSorted(*list);
        // Has to come before the first entry is added, because QComboBox would otherwise select
        // that entry by itself.
        platform::StartWithoutSelection(*list);
        platform::AddString(*list, QStringLiteral("m.png"));
    }
    // Gives the bulk insertion a selection to preserve: "m.png" starts at index 0 and ends at 4,
    // behind "A.bmp", "bg.jpg" and the two "btn_a.png" spellings.
    atOnce.setCurrentIndex(0);
    for (const QString& name : names)
        platform::AddString(oneByOne, name);
    platform::AddStrings(atOnce, names);
    QStringList a, b;
    for (int i = 0; i < oneByOne.count(); ++i) {
        a << oneByOne.itemText(i);
        b << atOnce.itemText(i);
    }
    // The one-by-one list serves as the reference, so this checks that both ways agree, including
    // on pairs such as "navi.png" and "Navi.png".
    EXPECT_EQ(b, a) << "equal names keep the order they came in";
    EXPECT_EQ(atOnce.currentText(), QStringLiteral("m.png")) << "the selection stays on its entry";
    platform::AddStrings(unsorted, names);
    EXPECT_EQ(unsorted.itemText(0), QStringLiteral("navi.png")) << "an unsorted list appends";
}
