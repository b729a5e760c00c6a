#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Download and upload rate over time as two lines, newest at the right edge. `samples` holds the
// download and upload of each sample in turn, oldest first, one sample per second; the item's width
// stands for `capacity` samples, so a short history starts partway across.
class RateGraphItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(RateGraph)
    Q_PROPERTY(QList<qreal> samples READ samples WRITE setSamples NOTIFY samplesChanged)
    Q_PROPERTY(int capacity READ capacity WRITE setCapacity NOTIFY samplesChanged)
    Q_PROPERTY(qreal peak READ peak NOTIFY samplesChanged)
    Q_PROPERTY(QColor downloadColor READ downloadColor WRITE setDownloadColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor uploadColor READ uploadColor WRITE setUploadColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY colorsChanged)

public:
    explicit RateGraphItem(QQuickItem* parent = nullptr);

    const QList<qreal>& samples() const { return m_samples; }
    void setSamples(const QList<qreal>& samples);
    int capacity() const { return m_capacity; }
    void setCapacity(int capacity);
    // The largest rate of either direction, the graph's full height.
    qreal peak() const { return m_peak; }
    QColor downloadColor() const { return m_downloadColor; }
    void setDownloadColor(const QColor& color);
    QColor uploadColor() const { return m_uploadColor; }
    void setUploadColor(const QColor& color);
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void samplesChanged();
    void colorsChanged();

private:
    QList<qreal> m_samples;
    int m_capacity = 600;
    qreal m_peak = 0;
    QColor m_downloadColor;
    QColor m_uploadColor;
    QColor m_gridColor;
};
