/*
 * Keeps the newest samples in a vector that grows to kCapacity and is then overwritten in place,
 * with m_first marking the oldest.
 */
#include "model/rate_history.h"

#include <algorithm>

void RateHistory::add(qint64 download, qint64 upload)
{
    const Sample sample{static_cast<float>(download), static_cast<float>(upload)};
    if (m_count < kCapacity) {
        m_samples.push_back(sample);
        ++m_count;
        return;
    }
    // The 601st sample replaces slot 0 and moves m_first to 1, so at(0) reads slot 1 and at(599)
    // reads (1 + 599) % 600 = 0.
    m_samples[static_cast<std::size_t>(m_first)] = sample;
    m_first = (m_first + 1) % kCapacity;
}

RateHistory::Sample RateHistory::at(int index) const
{
    if (index < 0 || index >= m_count)
        return {};
    return m_samples[static_cast<std::size_t>((m_first + index) % kCapacity)];
}

float RateHistory::peak() const
{
    float peak = 0;
    for (const Sample& sample : m_samples)
        peak = std::max({peak, sample.download, sample.upload});
    return peak;
}

bool RateHistory::allZero() const
{
    return std::all_of(m_samples.begin(), m_samples.end(),
                       [](const Sample& sample) { return sample.download == 0 && sample.upload == 0; });
}
