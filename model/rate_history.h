#pragma once

// Download and upload rates, one sample a poll, for the last ten minutes (the poll is once a
// second). A ring: adding never allocates once full, and memory is bounded per history.

#include <QtGlobal>

#include <vector>

class RateHistory {
public:
    static constexpr int kCapacity = 600;

    struct Sample {
        float download = 0; // bytes per second
        float upload = 0;
    };

    void add(qint64 download, qint64 upload);
    int size() const { return m_count; }
    // Oldest first.
    Sample at(int index) const;
    // The largest rate of either direction over the history (0 when empty): the graph's scale.
    float peak() const;
    // True when every sample is zero, so an idle transfer's history can be dropped.
    bool allZero() const;

private:
    std::vector<Sample> m_samples;
    int m_first = 0;
    int m_count = 0;
};
