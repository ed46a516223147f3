#include "platform/db/Statement.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/db/Attachment.h"
#include "platform/db/DbErrors.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {

using Firebird::FbException;

constexpr unsigned kMaxVarcharBytes = 32765;
constexpr unsigned kBlobSegment = 32768;
constexpr int64_t kPow10[] = {1,           10,           100,           1000,           10000,           100000,
                              1000000,     10000000,     100000000,     1000000000,     10000000000,     100000000000,
                              1000000000000, 10000000000000, 100000000000000, 1000000000000000, 10000000000000000,
                              100000000000000000, 1000000000000000000};

DbType TypeOf(unsigned sqlType) {
    switch (sqlType & ~1u) {
        case SQL_TEXT: return DbType::Char;
        case SQL_VARYING: return DbType::Varchar;
        case SQL_SHORT: return DbType::SmallInt;
        case SQL_LONG: return DbType::Integer;
        case SQL_INT64: return DbType::BigInt;
        case SQL_FLOAT: return DbType::Float;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: return DbType::Double;
        case SQL_TYPE_DATE: return DbType::Date;
        case SQL_TYPE_TIME: return DbType::Time;
        case SQL_TIMESTAMP: return DbType::Timestamp;
        case SQL_BLOB: return DbType::Blob;
        case SQL_BOOLEAN: return DbType::Boolean;
        case SQL_NULL: return DbType::Null;
        default: return DbType::Other;
    }
}

std::vector<DbColumn> DescribeColumns(Firebird::IMessageMetadata* metadata) {
    fb::Status status;
    std::vector<DbColumn> columns;
    unsigned count = metadata->getCount(status.get());
    for (unsigned i = 0; i < count; ++i) {
        DbColumn column;
        column.name = metadata->getAlias(status.get(), i);
        column.field = metadata->getField(status.get(), i);
        column.relation = metadata->getRelation(status.get(), i);
        column.type = TypeOf(metadata->getType(status.get(), i));
        column.subType = metadata->getSubType(status.get(), i);
        column.scale = metadata->getScale(status.get(), i);
        column.length = metadata->getLength(status.get(), i);
        column.charSet = metadata->getCharSet(status.get(), i);
        column.nullable = metadata->isNullable(status.get(), i);
        if (column.name.empty()) column.name = column.field;
        columns.push_back(std::move(column));
    }
    return columns;
}

template <class T> void Put(std::vector<unsigned char>& buffer, unsigned offset, const T& value) {
    std::memcpy(buffer.data() + offset, &value, sizeof value);
}

template <class T> T Take(const unsigned char* buffer, unsigned offset) {
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

DbValue Scaled(int64_t raw, int scale) {
    if (scale == 0) return DbValue(raw);
    return DbValue(DbDecimal{raw, scale});
}

std::string RightTrimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// A message (input or output) laid out by its metadata.
struct Message {
    Firebird::IMessageMetadata* metadata = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;

    Message() = default;
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    Message& operator=(Message&& other) noexcept {
        std::swap(metadata, other.metadata);
        buffer = std::move(other.buffer);
        offsets = std::move(other.offsets);
        nullOffsets = std::move(other.nullOffsets);
        return *this;
    }
    Message(Message&& other) noexcept
        : metadata(std::exchange(other.metadata, nullptr)), buffer(std::move(other.buffer)),
          offsets(std::move(other.offsets)), nullOffsets(std::move(other.nullOffsets)) {}
    ~Message() {
        if (metadata) metadata->release();
    }

    // Takes a reference to `layout` and sizes the buffer for it.
    void Lay(Firebird::IMessageMetadata* layout) {
        fb::Status status;
        metadata = layout;
        buffer.assign(layout->getMessageLength(status.get()), 0);
        unsigned count = layout->getCount(status.get());
        for (unsigned i = 0; i < count; ++i) {
            offsets.push_back(layout->getOffset(status.get(), i));
            nullOffsets.push_back(layout->getNullOffset(status.get(), i));
        }
    }
};

std::string ReadBlob(Transaction& transaction, ISC_QUAD id) {
    fb::Status status;
    Firebird::IBlob* blob =
        transaction.Connection().Handle()->openBlob(status.get(), transaction.Handle(), &id, 0, nullptr);
    std::string text;
    try {
        char segment[kBlobSegment];
        for (;;) {
            unsigned length = 0;
            int result = blob->getSegment(status.get(), sizeof segment, segment, &length);
            if (result == Firebird::IStatus::RESULT_NO_DATA) break;
            text.append(segment, length);
        }
        blob->close(status.get());
    } catch (...) {
        blob->release();
        throw;
    }
    return text;
}

ISC_QUAD WriteBlob(Transaction& transaction, const std::string& text) {
    fb::Status status;
    ISC_QUAD id{};
    Firebird::IBlob* blob =
        transaction.Connection().Handle()->createBlob(status.get(), transaction.Handle(), &id, 0, nullptr);
    try {
        for (size_t at = 0; at < text.size(); at += kBlobSegment)
            blob->putSegment(status.get(), static_cast<unsigned>(std::min<size_t>(kBlobSegment, text.size() - at)),
                             text.data() + at);
        blob->close(status.get());
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// The first word of a statement, upper-case, past blanks and comments.
std::string FirstKeyword(std::string_view sql) {
    size_t at = 0;
    for (;;) {
        while (at < sql.size() && std::isspace(static_cast<unsigned char>(sql[at]))) ++at;
        if (sql.substr(at, 2) == "--") {
            at = sql.find('\n', at);
            if (at == std::string_view::npos) return {};
        } else if (sql.substr(at, 2) == "/*") {
            at = sql.find("*/", at);
            if (at == std::string_view::npos) return {};
            at += 2;
        } else {
            break;
        }
    }
    std::string word;
    while (at < sql.size() && std::isalpha(static_cast<unsigned char>(sql[at])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(sql[at++])));
    return word;
}

bool IsExactNumber(unsigned sqlType) {
    sqlType &= ~1u;
    return sqlType == SQL_SHORT || sqlType == SQL_LONG || sqlType == SQL_INT64;
}

// A number with `scale` decimals going to a column with `targetScale` decimals must fit exactly:
// the engine would round it silently.
void CheckFitsScale(const DbValue& value, int64_t raw, int scale, int targetScale, size_t index) {
    if (targetScale <= scale) return;
    int shift = targetScale - scale;
    if (shift <= 18 && raw % kPow10[shift] == 0) return;
    throw EConvertError("o valor " + value.AsString() + " do parâmetro " + std::to_string(index + 1) + " tem mais de " +
                        std::to_string(-targetScale) + " casas decimais, o que o campo aceita");
}

}  // namespace

struct Statement::Impl {
    Transaction* transaction = nullptr;
    std::string sql;
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* input = nullptr;
    Firebird::IMessageMetadata* output = nullptr;
    std::vector<DbColumn> columns;
    StatementKind kind = StatementKind::Other;

    ~Impl() {
        if (input) input->release();
        if (output) output->release();
        if (statement) {
            try {
                fb::Status status;
                statement->free(status.get());
            } catch (const FbException&) {
                statement->release();
            }
        }
    }

    Message BindParameters(const DbParams& params);
    void DecodeRow(const Message& message, DbRow& row);
    Message OutputMessage() {
        Message message;
        output->addRef();
        message.Lay(output);
        return message;
    }
};

Message Statement::Impl::BindParameters(const DbParams& params) {
    fb::Status status;
    unsigned count = input->getCount(status.get());
    if (params.size() != count)
        throw Error("o comando espera " + std::to_string(count) + " parâmetro(s) e recebeu " +
                    std::to_string(params.size()) + ": " + sql);
    Message message;
    Firebird::IMetadataBuilder* builder = input->getBuilder(status.get());
    struct ReleaseBuilder {
        Firebird::IMetadataBuilder* builder;
        ~ReleaseBuilder() { builder->release(); }
    } releaseBuilder{builder};

    std::vector<std::string> texts(count);
    for (unsigned i = 0; i < count; ++i) {
        const DbValue& value = params[i];
        if (value.IsNull()) continue;
        unsigned target = input->getType(status.get(), i) & ~1u;
        auto setType = [&](unsigned type, unsigned length, int scale = 0) {
            builder->setType(status.get(), i, type);
            builder->setLength(status.get(), i, length);
            builder->setScale(status.get(), i, scale);
        };
        auto setText = [&](std::string text) {
            if (text.size() > kMaxVarcharBytes)
                throw EConvertError("texto de " + std::to_string(text.size()) + " bytes no parâmetro " +
                                    std::to_string(i + 1) + " é longo demais para um campo que não é BLOB");
            setType(SQL_VARYING, std::max<unsigned>(1, static_cast<unsigned>(text.size())));
            if (input->getCharSet(status.get(), i) != fb::kCharsetOctets)
                builder->setCharSet(status.get(), i, fb::kCharsetUtf8);
            texts[i] = std::move(text);
        };
        int targetScale = input->getScale(status.get(), i);
        if (target == SQL_BLOB) {
            texts[i] = value.AsString();
            continue;  // the blob's own type stays
        }
        switch (value.GetKind()) {
            case DbValue::Kind::Integer: setType(SQL_INT64, 8); break;
            case DbValue::Kind::Currency:
                if (IsExactNumber(target)) CheckFitsScale(value, value.AsCurrency().Raw(), -4, targetScale, i);
                setType(SQL_INT64, 8, -4);
                break;
            case DbValue::Kind::Decimal: {
                DbDecimal decimal = value.AsDecimal();
                if (IsExactNumber(target)) CheckFitsScale(value, decimal.raw, decimal.scale, targetScale, i);
                setType(SQL_INT64, 8, decimal.scale);
                break;
            }
            case DbValue::Kind::Double: setType(SQL_DOUBLE, 8); break;
            case DbValue::Kind::Text: setText(value.AsString()); break;
            case DbValue::Kind::Date: setType(SQL_TYPE_DATE, sizeof(ISC_DATE)); break;
            case DbValue::Kind::Time: setType(SQL_TYPE_TIME, sizeof(ISC_TIME)); break;
            case DbValue::Kind::Timestamp: setType(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)); break;
            case DbValue::Kind::Flag:
                if (target == SQL_BOOLEAN)
                    setType(SQL_BOOLEAN, 1);
                else
                    setText(value.AsFlag() ? "TRUE" : "FALSE");
                break;
            case DbValue::Kind::Null: break;
        }
    }
    message.Lay(builder->getMetadata(status.get()));

    for (unsigned i = 0; i < count; ++i) {
        const DbValue& value = params[i];
        Put<int16_t>(message.buffer, message.nullOffsets[i], value.IsNull() ? -1 : 0);
        if (value.IsNull()) continue;
        unsigned offset = message.offsets[i];
        if ((message.metadata->getType(status.get(), i) & ~1u) == SQL_BLOB) {
            Put(message.buffer, offset, WriteBlob(*transaction, texts[i]));
            continue;
        }
        switch (value.GetKind()) {
            case DbValue::Kind::Integer: Put<int64_t>(message.buffer, offset, value.AsInt64()); break;
            case DbValue::Kind::Currency: Put<int64_t>(message.buffer, offset, value.AsCurrency().Raw()); break;
            case DbValue::Kind::Decimal: Put<int64_t>(message.buffer, offset, value.AsDecimal().raw); break;
            case DbValue::Kind::Double: Put<double>(message.buffer, offset, value.AsDouble()); break;
            case DbValue::Kind::Date:
                Put(message.buffer, offset, fb::EncodeDate(value.AsSysDays()));
                break;
            case DbValue::Kind::Time: Put(message.buffer, offset, fb::EncodeTime(value.AsTime())); break;
            case DbValue::Kind::Timestamp: Put(message.buffer, offset, fb::EncodeTimestamp(value.AsTimestamp())); break;
            case DbValue::Kind::Flag:
                if (texts[i].empty()) {
                    Put<unsigned char>(message.buffer, offset, value.AsFlag() ? 1 : 0);
                    break;
                }
                [[fallthrough]];
            case DbValue::Kind::Text: {
                const std::string& text = texts[i];
                Put<uint16_t>(message.buffer, offset, static_cast<uint16_t>(text.size()));
                std::memcpy(message.buffer.data() + offset + sizeof(uint16_t), text.data(), text.size());
                break;
            }
            case DbValue::Kind::Null: break;
        }
    }
    return message;
}

void Statement::Impl::DecodeRow(const Message& message, DbRow& row) {
    row.assign(columns.size(), DbValue());
    const unsigned char* buffer = message.buffer.data();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (Take<int16_t>(buffer, message.nullOffsets[i]) != 0) continue;
        const DbColumn& column = columns[i];
        unsigned offset = message.offsets[i];
        switch (column.type) {
            case DbType::Char: {
                std::string text(reinterpret_cast<const char*>(buffer + offset), column.length);
                row[i] = column.charSet == fb::kCharsetOctets ? std::move(text) : RightTrimmed(std::move(text));
                break;
            }
            case DbType::Varchar: {
                auto length = Take<uint16_t>(buffer, offset);
                row[i] = std::string(reinterpret_cast<const char*>(buffer + offset + sizeof(uint16_t)), length);
                break;
            }
            case DbType::SmallInt: row[i] = Scaled(Take<int16_t>(buffer, offset), column.scale); break;
            case DbType::Integer: row[i] = Scaled(Take<int32_t>(buffer, offset), column.scale); break;
            case DbType::BigInt: row[i] = Scaled(Take<int64_t>(buffer, offset), column.scale); break;
            case DbType::Float: row[i] = DbValue::FromDouble(Take<float>(buffer, offset)); break;
            case DbType::Double: row[i] = DbValue::FromDouble(Take<double>(buffer, offset)); break;
            case DbType::Date: row[i] = DbValue(std::chrono::year_month_day(fb::DecodeDate(Take<ISC_DATE>(buffer, offset)))); break;
            case DbType::Time: row[i] = DbValue::FromTime(fb::DecodeTime(Take<ISC_TIME>(buffer, offset))); break;
            case DbType::Timestamp: row[i] = DbValue(fb::DecodeTimestamp(Take<ISC_TIMESTAMP>(buffer, offset))); break;
            case DbType::Boolean: row[i] = DbValue(Take<unsigned char>(buffer, offset) != 0); break;
            case DbType::Blob: row[i] = ReadBlob(*transaction, Take<ISC_QUAD>(buffer, offset)); break;
            case DbType::Null: break;
            case DbType::Other: throw Error("coluna " + column.name + " tem um tipo que esta aplicação não lê");
        }
    }
}

Statement::Statement(Transaction& transaction, std::string_view sql) : impl_(std::make_shared<Impl>()) {
    impl_->transaction = &transaction;
    impl_->sql = sql;
    try {
        fb::Status status;
        impl_->statement = transaction.Connection().Handle()->prepare(
            status.get(), transaction.Handle(), static_cast<unsigned>(sql.size()), sql.data(), SQL_DIALECT_V6,
            Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        switch (impl_->statement->getType(status.get())) {
            case isc_info_sql_stmt_select:
            case isc_info_sql_stmt_select_for_upd: impl_->kind = StatementKind::Select; break;
            case isc_info_sql_stmt_insert: impl_->kind = StatementKind::Insert; break;
            case isc_info_sql_stmt_update: impl_->kind = StatementKind::Update; break;
            case isc_info_sql_stmt_delete: impl_->kind = StatementKind::Delete; break;
            case isc_info_sql_stmt_ddl: impl_->kind = StatementKind::Ddl; break;
            case isc_info_sql_stmt_exec_procedure: {
                // The engine reports INSERT / UPDATE / DELETE ... RETURNING as procedure calls.
                std::string keyword = FirstKeyword(impl_->sql);
                impl_->kind = keyword == "INSERT"   ? StatementKind::Insert
                              : keyword == "UPDATE" ? StatementKind::Update
                              : keyword == "DELETE" ? StatementKind::Delete
                              : keyword == "MERGE"  ? StatementKind::Update
                                                    : StatementKind::ExecProcedure;
                break;
            }
            case isc_info_sql_stmt_savepoint: impl_->kind = StatementKind::Savepoint; break;
            case isc_info_sql_stmt_start_trans:
            case isc_info_sql_stmt_commit:
            case isc_info_sql_stmt_rollback:
                throw Error("COMMIT, ROLLBACK e SET TRANSACTION não são aceitos num comando; a transação é "
                            "controlada pela aplicação: " + impl_->sql);
            default: impl_->kind = StatementKind::Other; break;
        }
        impl_->input = impl_->statement->getInputMetadata(status.get());
        impl_->output = impl_->statement->getOutputMetadata(status.get());
        impl_->columns = DescribeColumns(impl_->output);
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

StatementKind Statement::Kind() const { return impl_->kind; }
const std::string& Statement::Sql() const { return impl_->sql; }
const std::vector<DbColumn>& Statement::Columns() const { return impl_->columns; }

size_t Statement::ParameterCount() const {
    fb::Status status;
    return impl_->input->getCount(status.get());
}

uint64_t Statement::Execute(const DbParams& params) {
    if (impl_->kind == StatementKind::Select) throw Error("uma consulta é aberta, não executada: " + impl_->sql);
    try {
        Message input = impl_->BindParameters(params);
        fb::Status status;
        if (impl_->columns.empty()) {
            impl_->statement->execute(status.get(), impl_->transaction->Handle(), input.metadata, input.buffer.data(),
                                      nullptr, nullptr);
        } else {
            Message output = impl_->OutputMessage();
            impl_->statement->execute(status.get(), impl_->transaction->Handle(), input.metadata, input.buffer.data(),
                                      output.metadata, output.buffer.data());
        }
        return impl_->statement->getAffectedRecords(status.get());
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

std::optional<DbRow> Statement::ExecuteReturning(const DbParams& params) {
    if (impl_->kind == StatementKind::Select || impl_->columns.empty())
        throw Error("o comando não devolve uma linha: " + impl_->sql);
    try {
        Message input = impl_->BindParameters(params);
        Message output = impl_->OutputMessage();
        fb::Status status;
        impl_->statement->execute(status.get(), impl_->transaction->Handle(), input.metadata, input.buffer.data(),
                                  output.metadata, output.buffer.data());
        if (impl_->kind != StatementKind::ExecProcedure && impl_->statement->getAffectedRecords(status.get()) == 0)
            return std::nullopt;
        DbRow row;
        impl_->DecodeRow(output, row);
        return row;
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

struct ResultSet::Cursor {
    Firebird::IResultSet* resultSet = nullptr;
    Message message;

    ~Cursor() {
        if (!resultSet) return;
        try {
            fb::Status status;
            resultSet->close(status.get());
        } catch (const FbException&) {
            resultSet->release();
        }
    }
};

ResultSet Statement::Open(const DbParams& params) {
    if (impl_->kind != StatementKind::Select) throw Error("o comando não é uma consulta: " + impl_->sql);
    try {
        Message input = impl_->BindParameters(params);
        auto cursor = std::make_unique<ResultSet::Cursor>();
        cursor->message = impl_->OutputMessage();
        fb::Status status;
        cursor->resultSet = impl_->statement->openCursor(status.get(), impl_->transaction->Handle(), input.metadata,
                                                         input.buffer.data(), cursor->message.metadata, 0);
        return ResultSet(impl_, std::move(cursor));
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

DbRows Statement::Query(const DbParams& params) {
    DbRows result;
    result.columns = impl_->columns;
    if (impl_->kind != StatementKind::Select) {
        if (auto row = ExecuteReturning(params)) result.rows.push_back(std::move(*row));
        return result;
    }
    ResultSet rows = Open(params);
    while (rows.Next()) result.rows.push_back(rows.Row());
    return result;
}

ResultSet::ResultSet(std::shared_ptr<Statement::Impl> statement, std::unique_ptr<Cursor> cursor)
    : statement_(std::move(statement)), cursor_(std::move(cursor)) {}

ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

const std::vector<DbColumn>& ResultSet::Columns() const { return statement_->columns; }

bool ResultSet::Next() {
    if (!cursor_) return false;
    try {
        fb::Status status;
        if (cursor_->resultSet->fetchNext(status.get(), cursor_->message.buffer.data()) != Firebird::IStatus::RESULT_OK) {
            Close();
            return false;
        }
        statement_->DecodeRow(cursor_->message, row_);
        return true;
    } catch (const FbException& exception) {
        fb::Throw(exception, statement_->sql);
    }
}

void ResultSet::Close() { cursor_.reset(); }

}  // namespace pm
