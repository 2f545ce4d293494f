// The order of spelling suggestions: the fewest and smallest slips first - a doubled letter,
// two swapped neighbours and a key next to the right one cheapest - the dictionary's order
// among equals.
#include <QtTest>

#include "journal/suggestion_order.h"

// Tests OrderedSuggestions, which reorders the dictionary's offers for a typed word, and
// SlipDistance, the cost it ranks them by.
class SuggestionOrderTest : public QObject {
    Q_OBJECT
  private slots:
    void nearestSlipsComeFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");  // in the dictionary's order
        QTest::addColumn<QStringList>("ordered");
        // "better" leads because a missing doubled letter costs 0.25, below the 0.5 "veter" costs
        // for v typed as its neighbour b.
        QTest::newRow("a letter not doubled")
            << "beter" << QStringList{"beret", "veter", "beer", "beater", "better"}
            << QStringList{"better", "veter", "beret", "beer", "beater"};
        QTest::newRow("two letters swapped")
            << "teh" << QStringList{"tea", "tech", "the"} << QStringList{"the", "tea", "tech"};
        // "word" costs 0.5 since p sits next to o, while "ward" needs a far key for p and costs
        // 1.0.
        QTest::newRow("a key next to the right one")
            << "wprd" << QStringList{"ward", "word"} << QStringList{"word", "ward"};
        // Equal costs keep the offered order, so the sort must be stable.
        QTest::newRow("equals keep their order")
            << "cat" << QStringList{"mat", "bat", "hat"} << QStringList{"mat", "bat", "hat"};
        // With capitals on both sides the order matches the lower-case "beter" row, and the words
        // come back with their capitals.
        QTest::newRow("capitals do not count")
            << "Beter" << QStringList{"Beret", "Better"} << QStringList{"Better", "Beret"};
    }

    void nearestSlipsComeFirst() {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, ordered);
        QCOMPARE(OrderedSuggestions(typed, offered), ordered);
    }

    void slipCosts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("meant");
        QTest::addColumn<double>("distance");
        // Each row holds one slip: a doubling costs 0.25, a swap or a neighbouring key 0.5, a far
        // key or an added letter 1.0, and the same word 0.
        QTest::newRow("same word") << "word" << "word" << 0.0;
        QTest::newRow("doubling") << "beter" << "better" << 0.25;
        QTest::newRow("swap") << "teh" << "the" << 0.5;
        QTest::newRow("neighbouring key") << "wprd" << "word" << 0.5;
        QTest::newRow("far key") << "wxrd" << "word" << 1.0;
        QTest::newRow("letter added") << "wordz" << "word" << 1.0;
    }

    void slipCosts() {
        QFETCH(QString, typed);
        QFETCH(QString, meant);
        QFETCH(double, distance);
        QCOMPARE(SlipDistance(typed, meant), distance);
    }
};

QTEST_MAIN(SuggestionOrderTest)
#include "suggestion_order_test.moc"
