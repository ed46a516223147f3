/*
 * Ties one connection to its schema cache and services, and sets the options of reading and
 * writing transactions.
 */
#include "platform/db/DbContext.h"

namespace pm {

DbContext::DbContext(const ConnectionSettings& settings) : DbContext(Attachment::Open(settings)) {}

DbContext::DbContext(Attachment attachment) : attachment_(std::move(attachment)), schema_(attachment_) {}

// A vector does not promise the order in which it destroys its elements, so they are taken off
// from the back.
DbContext::~DbContext() {
    while (!services_.empty()) services_.pop_back();
}

TransactionOptions DbContext::WriteOptions(const ConnectionSettings& settings) {
    TransactionOptions options;
    options.lockTimeoutSeconds = settings.lockTimeoutSeconds;
    return options;
}

TransactionOptions DbContext::ReadOptions() {
    TransactionOptions options;
    options.readOnly = true;
    return options;
}

}  // namespace pm
