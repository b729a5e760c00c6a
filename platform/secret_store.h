#pragma once

#include <QString>

#include <functional>

// Secrets kept by the desktop (a password per service and key), never in a preferences file.
// Every call returns at once; its answer comes later on the main thread, once, unless the store
// is destroyed first. Where the desktop has no secret store the answer says so, and the caller
// keeps the secret for this run only.
class SecretStore {
public:
    enum class Outcome {
        done,        // read, written or removed
        notFound,    // nothing kept under that key
        unavailable, // no secret store answers on this desktop
        failed,      // it answered, and refused
    };

    struct Answer {
        Outcome outcome = Outcome::failed;
        QString value;   // what was read
        QString problem; // the store's own words, when not done
    };

    using Reply = std::function<void(const Answer& answer)>;

    virtual ~SecretStore() = default;

    virtual void read(const QString& service, const QString& key, Reply reply) = 0;
    virtual void write(const QString& service, const QString& key, const QString& value, Reply reply) = 0;
    virtual void remove(const QString& service, const QString& key, Reply reply) = 0;
};
