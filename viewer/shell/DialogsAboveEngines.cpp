/*
 * Raises the viewer's own open top-level windows above engine windows whenever the display's
 * stacking changes. Each stacking change restarts a single-shot, zero-interval timer, so a burst
 * of changes leads to one keepAbove call. keepAbove collects the visible candidate windows, finds
 * the highest window that belongs to another program and is transient for the main window, and
 * raises the candidates it finds in the stacking order.
 */
#include "DialogsAboveEngines.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "platform/ViewerLogging.h"
#include "platform/WindowStacking.h"

DialogsAboveEngines::DialogsAboveEngines(QWidget* window)
    : QObject(window), mainWindow(window), stacking(new platform::WindowStacking(this)) {
    // One look per burst of stacking news (an engine maps and moves its
    // window in several steps).
    check = new QTimer(this);
    // Restarting an already pending zero-interval timer only delays it, so changes queued together
    // cause a single check.
    check->setSingleShot(true);
    check->setInterval(0);
    connect(check, &QTimer::timeout, this, &DialogsAboveEngines::keepAbove);
    connect(stacking, &platform::WindowStacking::changed, check,
            static_cast<void (QTimer::*)()>(&QTimer::start));
}

bool DialogsAboveEngines::keepAbove() {
    if (!stacking->isActive() || !mainWindow->internalWinId()) return false;

    QVector<QWidget*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget == mainWindow || !widget->isVisible() || !widget->internalWinId()) continue;
        const Qt::WindowType type = widget->windowType();
        if (type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop) continue;
        open << widget;
    }
    if (open.isEmpty()) return false;

    const QVector<WId> order = stacking->stackingOrder();
    const WId owner = mainWindow->internalWinId();
    int topEngine = -1;
    for (int i = 0; i < order.size(); ++i) {
        // Every match overwrites the last one, so topEngine ends as the highest-placed engine
        // window's index.
        if (stacking->isForeignTransientOf(order.at(i), owner)) topEngine = i;
    }
    if (topEngine < 0) return false;

    // Bottom first, so that the windows keep their order among themselves.
    QVector<std::pair<int, QWidget*>> covered;
    for (QWidget* widget : open) {
        const int at = order.indexOf(widget->internalWinId());
        // Windows the stacking order does not list are left as they are.
        if (at >= 0) covered.append({at, widget});
    }
    std::sort(covered.begin(), covered.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // With the top engine at index 4, a lowest own window at 5 means nothing is covered; at 2,
    // every listed window is raised, including those above index 4.
    if (covered.isEmpty() || covered.first().first > topEngine) return false;
    for (const auto& entry : covered) {
        qCDebug(velmorWindowLog) << "raised above the engines:" << entry.second->objectName();
        entry.second->raise();
    }
    return true;
}
