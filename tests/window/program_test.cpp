// The game as the program starts it: from the reels beside the program, or
// not at all.

#include "program.h"
#include "reelstrip.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

QString besideTheProgram() { return QCoreApplication::applicationDirPath() + QStringLiteral("/reels"); }

// Lays the shipped reels beside this test program for as long as it lives.
class ShippedReels {
public:
    ShippedReels() {
        QDir().mkpath(besideTheProgram());
        for (const char* name : {"reel1.dat", "reel2.dat", "reel3.dat"}) {
            const QString target = besideTheProgram() + QLatin1Char('/') + QLatin1String(name);
            QFile::remove(target);
            QFile::copy(QStringLiteral(ZORVANE_SOURCE_DIR "/reels/") + QLatin1String(name), target);
        }
    }
    ~ShippedReels() { QDir(besideTheProgram()).removeRecursively(); }
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

    // Both cases change the folder beside the program, so two runs of this
    // program at once take turns instead of spoiling each other's folder.
    QLockFile besideTheProgramInUse{QCoreApplication::applicationDirPath() + QStringLiteral("/program_test.lock")};

private slots:
    void initTestCase() {
        besideTheProgramInUse.setStaleLockTime(0);
        QVERIFY(besideTheProgramInUse.lock());
    }

    void refusesToStartWithoutTheReelsBesideIt() {
        QDir(besideTheProgram()).removeRecursively();
        try {
            zorvane::Program program;
            QFAIL("the game started without its reels");
        } catch (const zorvane::ReelFileError& error) {
            const QString message = QString::fromStdString(error.what());
            QVERIFY2(message.contains(besideTheProgram() + QStringLiteral("/reel1.dat")), qPrintable(message));
            QVERIFY2(message.contains(QStringLiteral("missing")), qPrintable(message));
        }
    }

    void startsFromTheReelsBesideItWhateverTheWorkingFolder() {
        const ShippedReels reels;
        const QString before = QDir::currentPath();
        QDir::setCurrent(QDir::tempPath());
        zorvane::Program program;
        QDir::setCurrent(before);

        zorvane::Form1& form = program.form();
        QCOMPARE(form.machine().m.reel1data, std::string("5836147205"));
        QCOMPARE(form.machine().face.goes.caption, std::string("50"));
        auto* start = form.findChild<QPushButton*>(QStringLiteral("Start"));
        QVERIFY(start && start->isEnabled());
        auto* blink = form.findChild<QTimer*>(QStringLiteral("buttonflash"));
        QVERIFY(blink && blink->isActive());
    }
};

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
