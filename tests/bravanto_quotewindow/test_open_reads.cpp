// Opening a quote asks the ERP about each item once for all its lines, and afresh at the next
// opening.
#include "DetailFixture.h"

#include "platform/ui/Colors.h"

class OpenReadsTest : public DetailLinesTest {};

TEST_P(OpenReadsTest, EachItemsSaleIsAskedOncePerOpening) {
    setDefaults({{"Configure", 0}, {"idSaleItemColour", "65535"}});
    const QColor yellow = ui::oleColor(65535);
    QStringList onSale{"FA0001"};
    QStringList asked;
    w->checkSalePrice = [&](const QString&, const QString& item, const QString&) {
        asked << item.trimmed();
        return onSale.contains(item.trimmed());
    };
    const int id = quoteWith("READS", {{1, 20, "FA0001"},
                                       {2, 20, "TO0002"},
                                       {3, 20, "FA0001"},
                                       {4, 20, "TO0002"}});
    const auto saleRows = [&] {
        QList<int> rows;
        for (int r = 1; r <= 4; ++r) {
            grid().setCurrentCell(r, 3);
            if (grid().CellBackColor() == yellow) rows << r;
        }
        return rows;
    };
    open(id);
    EXPECT_EQ(asked, QStringList({"FA0001", "TO0002"}));
    EXPECT_EQ(saleRows(), QList<int>({1, 3}));

    // The next opening asks again and shows what the ERP says by then.
    onSale = {"TO0002"};
    asked.clear();
    open(id);
    EXPECT_EQ(asked, QStringList({"FA0001", "TO0002"}));
    EXPECT_EQ(saleRows(), QList<int>({2, 4}));

    // Outside an opening each question goes to the ERP.
    asked.clear();
    w->checkSalePrice("CAD", "FA0001", "RETAIL");
    w->checkSalePrice("CAD", "FA0001", "RETAIL");
    EXPECT_EQ(asked.size(), 2);
}

BV_INSTANTIATE_ENGINES(OpenReadsTest);
