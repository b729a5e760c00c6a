/*
 * Wraps each request in a Qt Keychain job and reports the result through the caller's reply. The
 * three methods differ in the job they build; run() configures and starts it, and answerOf() turns
 * its error code into an outcome. Replies come only while this store exists.
 */
#include "platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>

namespace {

SecretStore::Answer answerOf(const QKeychain::Job& job)
{
    SecretStore::Answer answer;
    switch (job.error()) {
    case QKeychain::NoError: answer.outcome = SecretStore::Outcome::done; return answer;
    case QKeychain::EntryNotFound: answer.outcome = SecretStore::Outcome::notFound; break;
    case QKeychain::NoBackendAvailable: answer.outcome = SecretStore::Outcome::unavailable; break;
    default: answer.outcome = SecretStore::Outcome::failed; break;
    }
    // Reached for every outcome but done, which returns above without a problem text.
    answer.problem = job.errorString();
    return answer;
}

// Runs `job` (deleted once finished) and hands its answer to `reply`, unless `owner` is gone.
template <typename Job, typename Finish>
void run(QObject* owner, Job* job, Finish finish)
{
    job->setAutoDelete(true);
    // Never a file of Qt Keychain's own in the clear where the desktop has no secret store.
    job->setInsecureFallback(false);
    // Connected before the start so that no finish is missed. With owner as the context, the
    // connection ends when owner is destroyed. The handler captures the typed job because the
    // signal passes only the base class, which has no textData().
    QObject::connect(job, &QKeychain::Job::finished, owner, [job, finish](QKeychain::Job*) { finish(*job); });
    job->start();
}

} // namespace

void KeychainSecretStore::read(const QString& service, const QString& key, Reply reply)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    run(this, job, [reply = std::move(reply)](QKeychain::ReadPasswordJob& done) {
        SecretStore::Answer answer = answerOf(done);
        // The value is filled in only on success; after a failure it keeps its default, and
        // outcome and problem tell why.
        if (answer.outcome == Outcome::done)
            answer.value = done.textData();
        reply(answer);
    });
}

void KeychainSecretStore::write(const QString& service, const QString& key, const QString& value, Reply reply)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(value);
    run(this, job, [reply = std::move(reply)](QKeychain::WritePasswordJob& done) { reply(answerOf(done)); });
}

void KeychainSecretStore::remove(const QString& service, const QString& key, Reply reply)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    run(this, job, [reply = std::move(reply)](QKeychain::DeletePasswordJob& done) {
        SecretStore::Answer answer = answerOf(done);
        // Nothing to remove is as good as removed.
        if (answer.outcome == Outcome::notFound)
            answer = {.outcome = Outcome::done};
        reply(answer);
    });
}
