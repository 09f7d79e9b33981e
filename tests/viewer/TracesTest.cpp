// The viewer's traces stay off the terminal unless they are switched on.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTest>

#include "shell/Velmor_MediaPlayer.h"
#include "shell/adjust_popup.h"
#include "shell/loading_popup.h"

namespace {

QStringList traces;

// Keeps the debug messages that would reach the terminal: Qt hands a message
// to the handler only when its category lets it through.
void keepDebugMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    if (type == QtDebugMsg && (category == "default" || category.startsWith("velmor")))
        traces << category + ": " + text;
}

// Everything that traces: layouts at every kind of size, the loading notice,
// the volume, an engine that ends, the picture pop-up going.
void traceEverything() {
    Velmor_MediaPlayer window(nullptr, Qt::WindowFlags(), 2);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.resize(1024, 576);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const QSize size : {QSize(1600, 900), QSize(1366, 768), QSize(1024, 576)}) {
        window.resize(size);
        QCoreApplication::processEvents();
    }
    window.showLoadingPopup();
    window.loadingPopup->close();
    window.closeLoadingPopup();
    window.playerState = FFMPEG_PLAYING_STATE;
    window.ui.volumeSlider->setValue(30);
    window.mainProcessFinished(0, QProcess::NormalExit);
}

TEST(Traces, StayOffUntilSwitchedOn) {
    if (!qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        GTEST_SKIP() << "QT_LOGGING_RULES is set for this run";
    traces.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepDebugMessages);
    traceEverything();
    const QStringList byDefault = traces;

    QLoggingCategory::setFilterRules("velmor.*.debug=true");
    traces.clear();
    traceEverything();
    const QStringList switchedOn = traces;
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    EXPECT_EQ(byDefault, QStringList()) << byDefault.mid(0, 5).join('\n').toStdString();
    // Switched on, every one of them shows.
    EXPECT_GE(switchedOn.filter("velmor.layout").size(), 4 * 50);
    for (const char* text : {"velmor.popup: event->type", "velmor.playback: volume",
                             "velmor.playback: mainProcessFinished"})
        EXPECT_FALSE(switchedOn.filter(text).isEmpty()) << text;
}

}  // namespace
