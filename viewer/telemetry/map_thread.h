#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <atomic>

// The map panel's relay: a thread that hands the latest position to the panel
// at most once every 500 ms (a burst of positions within one pass is relayed
// as the last one only), and asks the panel to load the page (at once when
// asked) or, in its first pass, to show the error picture. The object lives in the GUI thread and
// its loop in its own, so its signals reach the panel queued.
class map_thread : public QThread {
    Q_OBJECT

public:
    static constexpr int passIntervalMs = 500;

    explicit map_thread(QObject* parent);
    ~map_thread() override;

    // Stores the position for the next pass (the three values as one unit).
    void setLocation(bool reset, float latitude, float longitude);
    // Emit webStart() / webEmpty() at once, from the caller's thread.
    void emitWebStart();
    void emitWebEmpty();

    // Ends the loop and waits for the thread.
    void stopRelay();

signals:
    void updated(bool reset, float latitude, float longitude);
    void webStart();
    void webEmpty();

public slots:
    // The loop emits webStart() at once, outside its pace of passes.
    void webLoadStart();

protected:
    void run() override;

private:
    std::atomic<bool> loadRequested{false};
    std::atomic<bool> emptyShown{false};
    std::atomic<bool> stopRequested{false};

    QMutex positionMutex;
    bool positionPending = false;
    bool pendingReset = false;
    float latitude = 0;
    float longitude = 0;

    QMutex sleepMutex;
    QWaitCondition wake;
};
