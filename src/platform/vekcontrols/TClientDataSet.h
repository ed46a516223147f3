#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/TComponent.h"

namespace pm {

class DbContext;
class TDAOFactory;
class TSQLMGR;

// A dataset of a data module: a provider's name and connection, the text it opens with and its
// fetch settings. Opening runs CommandText through the cursor layer; the rows and columns are
// then read through Cursor(). The cursor holds every row of its select; PacketRecords and
// FetchOnDemand are the settings that the readers of the dataset (table managers that page
// through a provider) go by. An open dataset is closed before its connection goes.
class TClientDataSet : public TComponent {
public:
    // All rows in one packet.
    static constexpr int kAllRecords = -1;

    explicit TClientDataSet(TComponent* owner);
    ~TClientDataSet() override;

    const std::string& ProviderName() const { return providerName_; }
    void SetProviderName(std::string name) { providerName_ = std::move(name); }
    // The provider connection of the module ("dmProviders.dsRHFolha"); empty: none.
    const std::string& RemoteServer() const { return remoteServer_; }
    void SetRemoteServer(std::string name) { remoteServer_ = std::move(name); }
    const std::string& CommandText() const { return commandText_; }
    // Error while the dataset is open: the rows held would no longer match the text.
    void SetCommandText(std::string sql);
    // kAllRecords, 0 (only the columns) or a number of rows per fetch; Error below kAllRecords.
    int PacketRecords() const { return packetRecords_; }
    void SetPacketRecords(int records);
    bool FetchOnDemand() const { return fetchOnDemand_; }
    void SetFetchOnDemand(bool on) { fetchOnDemand_ = on; }

    // Runs CommandText on `db` (again, when already open). Error naming the dataset when it has
    // no text of its own (its rows come from its provider alone); what the database refuses
    // goes on as the database layer reports it, and the dataset stays closed.
    void Open(DbContext& db);
    void Close();
    bool Active() const { return cursor_ != nullptr; }
    // The rows and columns of the open dataset; Error when it is closed.
    TDAOFactory& Cursor() const;

private:
    std::string providerName_;
    std::string remoteServer_;
    std::string commandText_;
    int packetRecords_ = kAllRecords;
    bool fetchOnDemand_ = true;
    std::unique_ptr<TSQLMGR> cursor_;
};

}  // namespace pm
