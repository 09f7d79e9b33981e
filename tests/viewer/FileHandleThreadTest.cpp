#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

#include "shell/FileHandleThread.h"

namespace {

// A card folder and a temporary folder with small stand-in recordings, whose
// contents tell which source a copy came from.
class DisplayCopies : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        card = tmp.path() + "/mp4 card/recording";
        korv = tmp.path() + "/gravity/korv";  // "avi" in the folder's own path
        ASSERT_TRUE(QDir().mkpath(card));
        ASSERT_TRUE(QDir().mkpath(korv));
    }

    QString source(const QString& name) {
        const QString path = card + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
        return path;
    }

    // Runs one pass and returns the sorted file names of the temporary folder.
    QStringList pass(FileHandleThread& thread, const QStringList& files) {
        QSignalSpy done(&thread, &FileHandleThread::makeDispFileComplete);
        thread.makeDispFile(files);
        EXPECT_TRUE(done.count() > 0 || done.wait(5000));
        EXPECT_TRUE(thread.wait(5000));
        return folder();
    }

    QStringList folder() const { return QDir(korv).entryList(QDir::Files, QDir::Name); }

    QString content(const QString& name) const {
        QFile file(korv + "/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir tmp;
    QString card, korv;
};

TEST_F(DisplayCopies, EachPassReplacesThePreviousCopies) {
    FileHandleThread thread(nullptr, korv);
    const QString frontAvi = source("2015_01_02_10_00_00_ch0.avi");
    const QString rearAvi = source("2015_01_02_10_00_00_ch1.avi");
    const QString frontMp4 = source("2015_01_02_11_00_00_ch0.MP4");
    const QString rearMp4 = source("2015_01_02_11_00_00_ch1.mp4");
    const QString frontAvi2 = source("2015_01_02_12_00_00_ch0.avi");
    thread.finishPass();  // as the window's clean-up at start does; later passes still copy

    EXPECT_EQ(pass(thread, {frontAvi}), QStringList({"disp0.avi"}));
    EXPECT_EQ(content("disp0.avi"), "2015_01_02_10_00_00_ch0.avi");

    EXPECT_EQ(pass(thread, {frontAvi2, rearAvi}), QStringList({"disp0.avi", "disp1.avi"}));
    EXPECT_EQ(content("disp0.avi"), "2015_01_02_12_00_00_ch0.avi");
    EXPECT_EQ(content("disp1.avi"), "2015_01_02_10_00_00_ch1.avi");

    // The extension follows the source's type; "avi" in the folder path and
    // "mp4" in the card's folder name change nothing.
    EXPECT_EQ(pass(thread, {frontMp4, rearMp4}), QStringList({"disp0.mp4", "disp1.mp4"}));
    EXPECT_EQ(thread.dispPath(0), korv + "/disp0.mp4");
    EXPECT_EQ(content("disp1.mp4"), "2015_01_02_11_00_00_ch1.mp4");

    EXPECT_EQ(pass(thread, {frontAvi, rearAvi}), QStringList({"disp0.avi", "disp1.avi"}));

    // A front recording alone: the old rear copy goes and is not replaced.
    EXPECT_EQ(pass(thread, {frontAvi2}), QStringList({"disp0.avi"}));
    EXPECT_EQ(content("disp0.avi"), "2015_01_02_12_00_00_ch0.avi");

    // Nothing to copy still completes.
    EXPECT_EQ(pass(thread, {}), QStringList());
    EXPECT_EQ(pass(thread, {frontAvi, rearAvi, frontAvi2}), QStringList());
}

// A source that is gone still completes the pass, which tells so. Without the
// front copy the rear one is not made: nothing would play it.
TEST_F(DisplayCopies, AMissingSourceStillCompletes) {
    using R = FileHandleThread;
    FileHandleThread thread(nullptr, korv);
    QSignalSpy done(&thread, &FileHandleThread::makeDispFileComplete);
    EXPECT_EQ(pass(thread, {card + "/gone_ch0.avi", source("x_ch1.avi")}), QStringList());
    EXPECT_EQ(done.last(), (QVariantList{QVariant::fromValue(R::SourceMissing),
                                         QVariant::fromValue(R::NotWritten)}));
    EXPECT_EQ(pass(thread, {source("y_ch0.avi"), card + "/gone_ch1.avi"}),
              QStringList({"disp0.avi"}));
    EXPECT_EQ(done.last(), (QVariantList{QVariant::fromValue(R::Copied),
                                         QVariant::fromValue(R::SourceMissing)}));
    EXPECT_EQ(pass(thread, {source("z_ch0.avi")}), QStringList({"disp0.avi"}));
    EXPECT_EQ(done.last(),
              (QVariantList{QVariant::fromValue(R::Copied), QVariant::fromValue(R::NotAsked)}));
}

TEST_F(DisplayCopies, GivesUpWhenAnOldCopyCannotBeRemoved) {
    FileHandleThread thread(nullptr, korv);
    thread.setRemoveTimeout(200);
    // A folder in the copy's place cannot be removed as a file, whoever we are.
    ASSERT_TRUE(QDir().mkpath(korv + "/disp0.avi/held"));

    EXPECT_EQ(pass(thread, {source("a_ch0.avi"), source("a_ch1.avi")}), QStringList());
    EXPECT_FALSE(QFile::exists(korv + "/disp1.avi"));

    // Once it is gone the next request is copied.
    ASSERT_TRUE(QDir(korv + "/disp0.avi").removeRecursively());
    EXPECT_EQ(pass(thread, {source("b_ch0.avi")}), QStringList({"disp0.avi"}));
}

TEST_F(DisplayCopies, ExitEndsAWaitingPass) {
    ASSERT_TRUE(QDir().mkpath(korv + "/disp0.avi/held"));
    auto* thread = new FileHandleThread(nullptr, korv);
    QSignalSpy done(thread, &FileHandleThread::makeDispFileComplete);
    thread->makeDispFile({source("a_ch0.avi")});
    ASSERT_TRUE(thread->isRunning());

    QElapsedTimer timer;
    timer.start();
    delete thread;  // must neither crash nor sit out the whole retry time
    EXPECT_LT(timer.elapsed(), 4000);
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(QDir(korv).entryList(QDir::Files), QStringList());
}

TEST_F(DisplayCopies, ARequestDuringTheEndOfAPassGetsItsOwnPass) {
    FileHandleThread thread(nullptr, korv);
    const QString second = source("second_ch0.avi");
    // The window may ask again as soon as it hears of the completion, while the
    // worker has not quite finished.
    bool asked = false;
    QObject::connect(
        &thread, &FileHandleThread::makeDispFileComplete, &thread,
        [&] {
            if (asked) return;
            asked = true;
            thread.makeDispFile({second});
        },
        Qt::DirectConnection);
    QSignalSpy done(&thread, &FileHandleThread::makeDispFileComplete);
    thread.makeDispFile({source("first_ch0.avi")});
    // The signal comes from the worker, perhaps before waiting starts.
    for (int i = 0; i < 2 && done.count() < 2; ++i) done.wait(5000);
    EXPECT_EQ(done.count(), 2);
    EXPECT_TRUE(thread.wait(5000));
    EXPECT_EQ(content("disp0.avi"), "second_ch0.avi");
}

// Engines are started before their copies exist and open them as their
// names appear: no old copy may stand at those names, and a copy appears
// only whole.
TEST_F(DisplayCopies, NoOldCopyOrHalfCopyStandsAtTheNamesTheEnginesWaitFor) {
    FileHandleThread thread(nullptr, korv);
    pass(thread, {source("a_ch0.avi"), source("a_ch1.avi")});
    QFile stale(korv + "/disp0.mp4");  // not this thread's: left from elsewhere
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    const QString big = card + "/b_ch0.mp4";
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(32 * 1024 * 1024));
    }
    EXPECT_TRUE(thread.removeCopiesNow({big}));
    EXPECT_EQ(folder(), QStringList());

    std::atomic<bool> copying{true};
    std::atomic<qint64> partSeen{-1};
    std::thread watch([&] {
        while (copying) {
            const QFileInfo copy(korv + "/disp0.mp4");
            if (copy.exists() && copy.size() != 32 * 1024 * 1024) partSeen = copy.size();
        }
    });
    const QStringList copied = pass(thread, {big});
    copying = false;
    watch.join();
    EXPECT_EQ(copied, QStringList({"disp0.mp4"}));
    EXPECT_EQ(partSeen, -1) << "a part of the copy stood at its name";

    // What cannot be removed is told.
    ASSERT_TRUE(QDir().mkpath(korv + "/disp0.avi/held"));
    EXPECT_FALSE(thread.removeCopiesNow({source("c_ch0.avi")}));
}

TEST_F(DisplayCopies, DestructorRemovesTheCopies) {
    {
        FileHandleThread thread(nullptr, korv);
        pass(thread, {source("a_ch0.mp4"), source("a_ch1.mp4")});
        ASSERT_EQ(folder(), QStringList({"disp0.mp4", "disp1.mp4"}));
    }
    EXPECT_EQ(folder(), QStringList());
}

}  // namespace
