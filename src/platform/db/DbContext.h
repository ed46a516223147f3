#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/db/Attachment.h"
#include "platform/db/ConnectionSettings.h"
#include "platform/db/SchemaCache.h"
#include "platform/db/Transaction.h"

namespace pm {

// The database of one host session: the connection (one workstation's attachment), the table
// descriptions read from it and the services that upper layers keep per connection (the pool of
// SQL executors). Handed to whatever reads or writes the database; there is no global one.
// Used from one thread.
class DbContext {
public:
    // Opens the database of `settings`; EConnectionError when it cannot.
    explicit DbContext(const ConnectionSettings& settings);
    explicit DbContext(Attachment attachment);
    DbContext(const DbContext&) = delete;
    DbContext& operator=(const DbContext&) = delete;
    ~DbContext();

    Attachment& Connection() { return attachment_; }
    const ConnectionSettings& Settings() const { return attachment_.Settings(); }
    SchemaCache& Schema() { return schema_; }

    // A writing transaction: read committed, waiting for a held row up to the settings' lock timeout.
    TransactionOptions WriteOptions() const { return WriteOptions(Settings()); }
    static TransactionOptions WriteOptions(const ConnectionSettings& settings);
    // A reading transaction: read committed and read-only, which holds back nothing on the server.
    static TransactionOptions ReadOptions();

    // The one `Service` of this connection, made with (DbContext&) on first use and destroyed,
    // latest first, before the connection closes.
    template <class Service> Service& UseService() {
        for (auto& holder : services_)
            if (holder->type == typeid(Service)) return static_cast<Holder<Service>&>(*holder).service;
        services_.push_back(std::make_unique<Holder<Service>>(*this));
        return static_cast<Holder<Service>&>(*services_.back()).service;
    }

private:
    struct HolderBase {
        explicit HolderBase(std::type_index t) : type(t) {}
        virtual ~HolderBase() = default;
        std::type_index type;
    };
    template <class Service> struct Holder : HolderBase {
        explicit Holder(DbContext& context) : HolderBase(typeid(Service)), service(context) {}
        Service service;
    };

    Attachment attachment_;
    SchemaCache schema_;
    std::vector<std::unique_ptr<HolderBase>> services_;
};

}  // namespace pm
