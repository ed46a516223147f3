/*
 * Prepares SQL on a Firebird connection, binds parameters, runs it and turns the engine's message
 * buffers into DbValue cells. The constructor prepares the statement and reads its kind,
 * parameters and columns. An execution goes through BindParameters, which picks a type per value,
 * gets a matching input message from Layout and fills its buffer. A row returned by a data change
 * or a procedure lands in the statement's own output buffer, while a query opens a ResultSet that
 * fetches into a buffer of its cursor; DecodeRow reads both. ResultSet shares the Impl, so the
 * prepared statement lives on while a cursor is open.
 */
#include "platform/db/Statement.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/db/Attachment.h"
#include "platform/db/FirebirdApi.h"
#include "platform/db/ResultSet.h"
#include "platform/db/Status.h"
#include "platform/db/Transaction.h"
#include "platform/core/EConvertError.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

using Firebird::FbException;

constexpr unsigned kMaxVarcharBytes = 32765;
constexpr unsigned kBlobSegment = 32768;
DbType TypeOf(unsigned sqlType) {
    // The lowest bit of the engine's type code only says that the field is nullable: 496 and 497
    // are both SQL_LONG.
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
        // A column of a type not listed, such as INT128, can still be described; DecodeRow throws
        // when a row holds a value in it.
        default: return DbType::Other;
    }
}

std::vector<DbColumn> DescribeColumns(fb::Status& status, Firebird::IMessageMetadata* metadata) {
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
        // In bytes, not characters: DecodeRow reads this many from a CHAR field.
        column.length = metadata->getLength(status.get(), i);
        column.charSet = metadata->getCharSet(status.get(), i);
        column.nullable = metadata->isNullable(status.get(), i);
        if (column.name.empty()) column.name = column.field;
        columns.push_back(std::move(column));
    }
    return columns;
}

// Uses memcpy rather than a typed pointer: the storage is a vector of unsigned char, and accessing
// it as another type would break the aliasing rules and perhaps alignment. Take does the reverse.
// The caller must make sure that the offset plus the size of T lies inside the buffer.
template <class T> void Put(std::vector<unsigned char>& buffer, unsigned offset, const T& value) {
    std::memcpy(buffer.data() + offset, &value, sizeof value);
}

template <class T> T Take(const unsigned char* buffer, unsigned offset) {
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

// Scales are negative powers of ten, as the engine gives them: raw 1234 with scale -2 is 12.34.
// Scale 0 stays a plain integer.
DbValue Scaled(int64_t raw, int scale) {
    if (scale == 0) return DbValue(raw);
    return DbValue(DbDecimal{raw, scale});
}

// The length of a CHAR field without the blanks that pad it.
size_t RightTrimmedLength(const char* text, size_t length) {
    while (length > 0 && text[length - 1] == ' ') --length;
    return length;
}

}  // namespace

// Held by Statement::Impl and ResultSet::Cursor, which are not file-local: named, not anonymous.
namespace statement_local {

// A message (input or output) laid out by its metadata, with a buffer of its size.
struct Message {
    // An owned reference that the destructor releases; null in a message that has no layout.
    Firebird::IMessageMetadata* metadata = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<unsigned> types;  // per field, without the nullable bit
    std::vector<unsigned> offsets;
    // Where each field's two-byte null indicator lies, apart from its data.
    std::vector<unsigned> nullOffsets;

    Message() = default;
    Message& operator=(const Message&) = delete;
    // The same layout with a buffer of its own.
    Message(const Message& other)
        : metadata(other.metadata), buffer(other.buffer.size(), 0), types(other.types), offsets(other.offsets),
          nullOffsets(other.nullOffsets) {
        if (metadata) metadata->addRef();
    }
    // Swaps the references, so the old layout goes to `other` and is released when that is
    // destroyed. When Layout replaces an input message this way, the metadata used before is not
    // leaked.
    Message& operator=(Message&& other) noexcept {
        std::swap(metadata, other.metadata);
        buffer = std::move(other.buffer);
        types = std::move(other.types);
        offsets = std::move(other.offsets);
        nullOffsets = std::move(other.nullOffsets);
        return *this;
    }
    Message(Message&& other) noexcept
        : metadata(std::exchange(other.metadata, nullptr)), buffer(std::move(other.buffer)), types(std::move(other.types)),
          offsets(std::move(other.offsets)), nullOffsets(std::move(other.nullOffsets)) {}
    ~Message() {
        if (metadata) metadata->release();
    }

    // Takes over the reference to `layout` and sizes the buffer for it.
    void Lay(fb::Status& status, Firebird::IMessageMetadata* layout) {
        // Stored before the engine calls, so that the destructor releases the layout if one of
        // them throws. Lay must be called once, on an empty message: the vectors below are
        // appended to, and a reference already held would be overwritten.
        metadata = layout;
        buffer.assign(layout->getMessageLength(status.get()), 0);
        unsigned count = layout->getCount(status.get());
        for (unsigned i = 0; i < count; ++i) {
            types.push_back(layout->getType(status.get(), i) & ~1u);
            offsets.push_back(layout->getOffset(status.get(), i));
            nullOffsets.push_back(layout->getNullOffset(status.get(), i));
        }
    }
};

// What the statement declares for a parameter.
struct Declared {
    unsigned type = 0;  // without the nullable bit
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
};

// How a parameter's value goes to the engine: the type, length, scale and character set of its
// field in the input message. Type 0 keeps what the statement declares (a null, a blob id).
struct Binding {
    unsigned type = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    // Layout compares whole patterns with this: a difference in any field needs another message
    // layout.
    bool operator==(const Binding&) const = default;
};

// The input message of one pattern of bindings, laid out once and reused by every execution
// that binds the same.
struct InputLayout {
    std::vector<Binding> pattern;
    Message message;
};

}  // namespace statement_local

namespace {

// Collects the blob's segments into one string. A successful close also gives up the interface, so
// release is called only when something threw before or during it; doing both would drop the
// reference twice.
std::string ReadBlob(fb::Status& status, Transaction& transaction, ISC_QUAD id) {
    Firebird::IBlob* blob =
        transaction.Connection().Handle()->openBlob(status.get(), transaction.Handle(), &id, 0, nullptr);
    std::string text;
    try {
        char segment[kBlobSegment];
        for (;;) {
            unsigned length = 0;
            int result = blob->getSegment(status.get(), sizeof segment, segment, &length);
            // The end of the blob stops the loop. A segment longer than the buffer arrives in
            // parts, and each part is appended like a whole segment.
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

// Creates the blob in the transaction the statement runs in and gives back its id for the input
// message. An empty text writes no segment and yields an empty blob, not a null.
ISC_QUAD WriteBlob(fb::Status& status, Transaction& transaction, const std::string& text) {
    ISC_QUAD id{};
    Firebird::IBlob* blob =
        transaction.Connection().Handle()->createBlob(status.get(), transaction.Handle(), &id, 0, nullptr);
    try {
        // A text of 70000 bytes goes in three segments: 32768, 32768 and 4464 bytes.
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
    // 1.2345 held as 12345 with scale -4, going to a target scale of -2, has a shift of 2, and
    // 12345 % 100 leaves 45: refused. 1.25 is held as 12500, leaves 0 and passes. The limit is 18
    // because 10^18 is the largest power of ten that an int64_t holds.
    if (shift <= 18 && raw % kDecimalPow10[shift] == 0) return;
    throw EConvertError("o valor " + value.AsString() + " do parâmetro " + std::to_string(index + 1) + " tem mais de " +
                        std::to_string(-targetScale) + " casas decimais, o que o campo aceita");
}

// A statement bound with nulls here and values there, or texts to columns of other types, has a
// few patterns; more than this replace the oldest.
constexpr size_t kMaxInputLayouts = 16;

// A text takes the length of the text column it goes to, so that texts of any length that fit
// share one layout; otherwise the next power of two (a text too long for its column still reaches
// the engine, which reports the truncation).
unsigned TextLength(const statement_local::Declared& target, size_t size) {
    // For a column of 100 bytes, texts of 5 and of 90 bytes both get length 100 and so have equal
    // bindings.
    if ((target.type == SQL_VARYING || target.type == SQL_TEXT) && size <= target.length)
        return std::max(1u, target.length);
    // A text of 40 bytes gets 64. The cap does not go below the text's size, since setText has
    // already refused anything over kMaxVarcharBytes.
    size_t length = 32;
    while (length < size) length *= 2;
    return static_cast<unsigned>(std::min<size_t>(length, kMaxVarcharBytes));
}

}  // namespace

// Serves one call at a time: status, pattern, texts and the message buffers are shared by the
// calls on a statement. It is held by shared_ptr, so that a ResultSet can go on using it after the
// Statement is gone.
struct Statement::Impl {
    // Not owned, and replaced by Use. It must outlive the calls that execute or read blobs,
    // including rows fetched by a ResultSet that is still open.
    Transaction* transaction = nullptr;
    Firebird::IAttachment* attachment = nullptr;  // where it is prepared; the transaction may change
    std::string sql;
    fb::Status status;  // serves every call on this statement
    Firebird::IStatement* statement = nullptr;
    // The layout as the engine declares it, from which Layout builds each changed one.
    Firebird::IMessageMetadata* input = nullptr;
    std::vector<statement_local::Declared> parameters;
    std::vector<statement_local::InputLayout> inputs;
    size_t nextReplaced = 0;
    // Scratch of BindParameters, kept to spare the allocations.
    std::vector<statement_local::Binding> pattern;
    // Filled for texts, blobs and flags sent as text. Other entries may still hold a text from an
    // earlier call and are not read.
    std::vector<std::string> texts;
    // The output layout; its buffer takes the row of Execute and ExecuteReturning.
    statement_local::Message output;
    std::vector<DbColumn> columns;
    StatementKind kind = StatementKind::Other;

    ~Impl() {
        if (input) input->release();
        if (statement) {
            try {
                // A successful free gives up the interface too; release is for the case where the
                // engine refused it. The exception is swallowed because it must not leave a
                // destructor.
                statement->free(status.get());
            } catch (const FbException&) {
                statement->release();
            }
        }
    }

    statement_local::Message& BindParameters(const DbParams& params);
    statement_local::Message& Layout();
    uint64_t Execute(const DbParams& params, bool countRows);
    void DecodeRow(const statement_local::Message& message, DbRow& row);
};

// Works in two passes, because field offsets depend on the types. The first chooses a binding for
// each value, then Layout supplies the message for that pattern, and the second writes the values
// at its offsets. The returned message belongs to `inputs` and is valid only until the next call,
// which may move or replace it.
statement_local::Message& Statement::Impl::BindParameters(const DbParams& params) {
    const size_t count = parameters.size();
    if (params.size() != count)
        throw Error("o comando espera " + std::to_string(count) + " parâmetro(s) e recebeu " +
                    std::to_string(params.size()) + ": " + sql);
    pattern.assign(count, statement_local::Binding{});
    texts.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const DbValue& value = params[i];
        // Stays at type 0: a null needs no type of its own, only the indicator written in the
        // second pass.
        if (value.IsNull()) continue;
        const statement_local::Declared& target = parameters[i];
        statement_local::Binding& binding = pattern[i];
        auto setText = [&](std::string text) {
            if (text.size() > kMaxVarcharBytes)
                throw EConvertError("texto de " + std::to_string(text.size()) + " bytes no parâmetro " +
                                    std::to_string(i + 1) + " é longo demais para um campo que não é BLOB");
            // Texts are declared as UTF-8 and the engine converts them to the column's character
            // set, except for OCTETS columns, whose bytes must arrive unchanged.
            binding = {SQL_VARYING, TextLength(target, text.size()), 0,
                       target.charSet == fb::kCharsetOctets ? fb::kCharsetOctets : fb::kCharsetUtf8};
            texts[i] = std::move(text);
        };
        if (target.type == SQL_BLOB) {
            texts[i] = value.AsString();
            continue;  // the blob's own type stays
        }
        switch (value.GetKind()) {
            case DbValue::Kind::Integer: binding = {SQL_INT64, 8}; break;
            case DbValue::Kind::Currency:
                if (IsExactNumber(target.type)) CheckFitsScale(value, value.AsCurrency().Raw(), -4, target.scale, i);
                binding = {SQL_INT64, 8, -4};
                break;
            case DbValue::Kind::Decimal: {
                DbDecimal decimal = value.AsDecimal();
                if (IsExactNumber(target.type)) CheckFitsScale(value, decimal.raw, decimal.scale, target.scale, i);
                binding = {SQL_INT64, 8, decimal.scale};
                break;
            }
            case DbValue::Kind::Double: binding = {SQL_DOUBLE, 8}; break;
            case DbValue::Kind::Text: setText(value.AsString()); break;
            case DbValue::Kind::Date: binding = {SQL_TYPE_DATE, sizeof(ISC_DATE)}; break;
            case DbValue::Kind::Time: binding = {SQL_TYPE_TIME, sizeof(ISC_TIME)}; break;
            case DbValue::Kind::Timestamp: binding = {SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)}; break;
            case DbValue::Kind::Flag:
                // A flag going to a column that is not BOOLEAN is sent as the word TRUE or FALSE,
                // and the second pass then writes it like any other text.
                if (target.type == SQL_BOOLEAN)
                    binding = {SQL_BOOLEAN, 1};
                else
                    setText(value.AsFlag() ? "TRUE" : "FALSE");
                break;
            case DbValue::Kind::Null: break;
        }
    }

    statement_local::Message& message = Layout();
    for (size_t i = 0; i < count; ++i) {
        const DbValue& value = params[i];
        // The indicator is -1 for a null and 0 otherwise. It is written for every parameter,
        // because the buffer is reused and still holds the indicators of the last execution.
        Put<int16_t>(message.buffer, message.nullOffsets[i], value.IsNull() ? -1 : 0);
        if (value.IsNull()) continue;
        unsigned offset = message.offsets[i];
        if (message.types[i] == SQL_BLOB) {
            // The blob must exist before the statement runs, as the message carries only its id.
            Put(message.buffer, offset, WriteBlob(status, *transaction, texts[i]));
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
                if (message.types[i] == SQL_BOOLEAN) {
                    Put<unsigned char>(message.buffer, offset, value.AsFlag() ? 1 : 0);
                    break;
                }
                [[fallthrough]];
            case DbValue::Kind::Text: {
                const std::string& text = texts[i];
                // A VARCHAR field is two bytes of length and then the text, which fits because
                // TextLength gave the field at least this size. Bytes of a longer, earlier text
                // may remain behind it; the length keeps them out.
                Put<uint16_t>(message.buffer, offset, static_cast<uint16_t>(text.size()));
                std::memcpy(message.buffer.data() + offset + sizeof(uint16_t), text.data(), text.size());
                break;
            }
            case DbValue::Kind::Null: break;
        }
    }
    return message;
}

// The input message of the current pattern: the one laid out before, or a new one.
statement_local::Message& Statement::Impl::Layout() {
    for (statement_local::InputLayout& layout : inputs)
        if (layout.pattern == pattern) return layout.message;
    Firebird::IMetadataBuilder* builder = input->getBuilder(status.get());
    // Releases the builder on each way out, including an exception from one of the setters.
    struct ReleaseBuilder {
        Firebird::IMetadataBuilder* builder;
        ~ReleaseBuilder() { builder->release(); }
    } releaseBuilder{builder};
    for (unsigned i = 0; i < pattern.size(); ++i) {
        const statement_local::Binding& binding = pattern[i];
        // The builder starts from the declared layout, so a field left untouched keeps its
        // declared type.
        if (binding.type == 0) continue;
        builder->setType(status.get(), i, binding.type);
        builder->setLength(status.get(), i, binding.length);
        builder->setScale(status.get(), i, binding.scale);
        if (binding.type == SQL_VARYING) builder->setCharSet(status.get(), i, binding.charSet);
    }
    statement_local::InputLayout layout{pattern, {}};
    // Offsets must be read from the finished metadata, since changing one field's type can shift
    // the fields after it. Lay takes over the reference that getMetadata returns.
    layout.message.Lay(status, builder->getMetadata(status.get()));
    if (inputs.size() < kMaxInputLayouts) {
        inputs.push_back(std::move(layout));
        return inputs.back().message;
    }
    // The seventeenth pattern takes slot 0, the next one slot 1, and after slot 15 it starts
    // again.
    statement_local::InputLayout& replaced = inputs[nextReplaced++ % kMaxInputLayouts];
    replaced = std::move(layout);
    return replaced.message;
}

// Common path of Statement's Execute, Run and ExecuteReturning. A returned row stays in `output`
// only until the next execution overwrites it, so it has to be decoded before that.
uint64_t Statement::Impl::Execute(const DbParams& params, bool countRows) {
    if (kind == StatementKind::Select) throw Error("uma consulta é aberta, não executada: " + sql);
    if (kind == StatementKind::Ddl) transaction->SchemaChanging();
    try {
        statement_local::Message& in = BindParameters(params);
        const bool returns = !columns.empty();
        statement->execute(status.get(), transaction->Handle(), in.metadata, in.buffer.data(),
                           returns ? output.metadata : nullptr, returns ? output.buffer.data() : nullptr);
        // Asking for the count is a further call to the engine, which Run spares itself.
        return countRows ? statement->getAffectedRecords(status.get()) : 0;
    } catch (const FbException& exception) {
        fb::Throw(exception, sql);
    }
}

void Statement::Impl::DecodeRow(const statement_local::Message& message, DbRow& row) {
    // Every cell is set below: a row read before keeps its storage instead of being made again.
    row.resize(columns.size());
    const unsigned char* buffer = message.buffer.data();
    for (size_t i = 0; i < columns.size(); ++i) {
        DbValue& cell = row[i];
        // Tested before the type, since the data bytes of a null field mean nothing. A null in a
        // column of type Other is therefore read without an error.
        if (Take<int16_t>(buffer, message.nullOffsets[i]) != 0) {
            cell = DbValue();
            continue;
        }
        const DbColumn& column = columns[i];
        unsigned offset = message.offsets[i];
        const char* text = reinterpret_cast<const char*>(buffer + offset);
        switch (column.type) {
            case DbType::Char:
                // A CHAR arrives padded with blanks to its full length, and these are cut. In
                // OCTETS a byte equal to a blank is data, so all column.length bytes are kept.
                cell = std::string(text, column.charSet == fb::kCharsetOctets ? column.length
                                                                               : RightTrimmedLength(text, column.length));
                break;
            case DbType::Varchar: cell = std::string(text + sizeof(uint16_t), Take<uint16_t>(buffer, offset)); break;
            case DbType::SmallInt: cell = Scaled(Take<int16_t>(buffer, offset), column.scale); break;
            case DbType::Integer: cell = Scaled(Take<int32_t>(buffer, offset), column.scale); break;
            case DbType::BigInt: cell = Scaled(Take<int64_t>(buffer, offset), column.scale); break;
            case DbType::Float: cell = DbValue::FromDouble(Take<float>(buffer, offset)); break;
            case DbType::Double: cell = DbValue::FromDouble(Take<double>(buffer, offset)); break;
            case DbType::Date: cell = DbValue(std::chrono::year_month_day(fb::DecodeDate(Take<ISC_DATE>(buffer, offset)))); break;
            case DbType::Time: cell = DbValue::FromTime(fb::DecodeTime(Take<ISC_TIME>(buffer, offset))); break;
            case DbType::Timestamp: cell = DbValue(fb::DecodeTimestamp(Take<ISC_TIMESTAMP>(buffer, offset))); break;
            case DbType::Boolean: cell = DbValue(Take<unsigned char>(buffer, offset) != 0); break;
            // The row holds only the blob's id. The content is fetched here through the
            // statement's current transaction, which must therefore still be active while rows are
            // decoded.
            case DbType::Blob: cell = ReadBlob(status, *transaction, Take<ISC_QUAD>(buffer, offset)); break;
            case DbType::Null: cell = DbValue(); break;
            case DbType::Other: throw Error("coluna " + column.name + " tem um tipo que esta aplicação não lê");
        }
    }
}

// If anything below throws, impl_ is destroyed with the half-made object, and Impl's destructor
// frees what was already acquired.
Statement::Statement(Transaction& transaction, std::string_view sql) : impl_(std::make_shared<Impl>()) {
    impl_->transaction = &transaction;
    impl_->attachment = transaction.Connection().Handle();
    impl_->sql = sql;
    fb::Status& status = impl_->status;
    try {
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
                // UPDATE OR INSERT starts with UPDATE and counts as one. The kind matters later:
                // ExecuteReturning trusts the affected count for data changes but not for
                // procedure calls.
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
        const unsigned count = impl_->input->getCount(status.get());
        for (unsigned i = 0; i < count; ++i)
            impl_->parameters.push_back({impl_->input->getType(status.get(), i) & ~1u, impl_->input->getScale(status.get(), i),
                                         impl_->input->getLength(status.get(), i),
                                         impl_->input->getCharSet(status.get(), i)});
        impl_->output.Lay(status, impl_->statement->getOutputMetadata(status.get()));
        impl_->columns = DescribeColumns(status, impl_->output.metadata);
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

// Lets the prepared statement serve another transaction of the same connection; a prepared
// statement belongs to its attachment, hence the check. A ResultSet still open reads its blobs
// through whichever transaction was set last.
void Statement::Use(Transaction& transaction) {
    if (transaction.Connection().Handle() != impl_->attachment)
        throw Error("o comando foi preparado em outra conexão: " + impl_->sql);
    impl_->transaction = &transaction;
}

// A moved-from Statement has no Impl left: it can be assigned to or destroyed, but its other
// methods would dereference null.
Statement::Statement(Statement&&) noexcept = default;
Statement& Statement::operator=(Statement&&) noexcept = default;
Statement::~Statement() = default;

StatementKind Statement::Kind() const { return impl_->kind; }
const std::string& Statement::Sql() const { return impl_->sql; }
const std::vector<DbColumn>& Statement::Columns() const { return impl_->columns; }
size_t Statement::ParameterCount() const { return impl_->parameters.size(); }

std::string Statement::Plan() const {
    try {
        const char* plan = impl_->statement->getPlan(impl_->status.get(), false);
        return plan ? std::string(Trim(plan)) : std::string();
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

uint64_t Statement::Execute(const DbParams& params) { return impl_->Execute(params, true); }

void Statement::Run(const DbParams& params) { impl_->Execute(params, false); }

std::optional<DbRow> Statement::ExecuteReturning(const DbParams& params) {
    if (impl_->kind == StatementKind::Select || impl_->columns.empty())
        throw Error("o comando não devolve uma linha: " + impl_->sql);
    // An UPDATE ... RETURNING that matches nothing leaves no row in the output buffer, which a
    // count of 0 reveals. A procedure gives its output whatever it changed, so its count is
    // neither asked for nor looked at.
    const bool changedRows = impl_->Execute(params, impl_->kind != StatementKind::ExecProcedure) > 0;
    if (impl_->kind != StatementKind::ExecProcedure && !changedRows) return std::nullopt;
    DbRow row;
    try {
        impl_->DecodeRow(impl_->output, row);
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
    return row;
}

// Has its own status and row buffer, so that fetching does not write into the Impl's `output`.
struct ResultSet::Cursor {
    fb::Status status;
    Firebird::IResultSet* resultSet = nullptr;
    statement_local::Message message;

    ~Cursor() {
        if (!resultSet) return;
        try {
            resultSet->close(status.get());
        } catch (const FbException&) {
            resultSet->release();
        }
    }
};

ResultSet Statement::Open(const DbParams& params) {
    if (impl_->kind != StatementKind::Select) throw Error("o comando não é uma consulta: " + impl_->sql);
    try {
        statement_local::Message& input = impl_->BindParameters(params);
        auto cursor = std::make_unique<ResultSet::Cursor>();
        cursor->message = statement_local::Message(impl_->output);
        cursor->resultSet = impl_->statement->openCursor(cursor->status.get(), impl_->transaction->Handle(),
                                                         input.metadata, input.buffer.data(), cursor->message.metadata, 0);
        return ResultSet(impl_, std::move(cursor));
    } catch (const FbException& exception) {
        fb::Throw(exception, impl_->sql);
    }
}

DbRows Statement::Query(const DbParams& params) {
    DbRows result;
    result.columns = impl_->columns;
    // Other statements give at most one row here, and one without output columns makes
    // ExecuteReturning throw.
    if (impl_->kind != StatementKind::Select) {
        if (auto row = ExecuteReturning(params)) result.rows.push_back(std::move(*row));
        return result;
    }
    ResultSet rows = Open(params);
    // each row is handed over as read; the next one is decoded into a row of its own
    while (rows.Next()) result.rows.push_back(std::move(rows.row_));
    return result;
}

ResultSet::ResultSet(std::shared_ptr<Statement::Impl> statement, std::unique_ptr<Cursor> cursor)
    : statement_(std::move(statement)), cursor_(std::move(cursor)) {}

ResultSet::ResultSet(ResultSet&&) noexcept = default;
ResultSet& ResultSet::operator=(ResultSet&&) noexcept = default;
ResultSet::~ResultSet() = default;

const std::vector<DbColumn>& ResultSet::Columns() const { return statement_->columns; }

// The engine fills the cursor's buffer and DecodeRow turns it into row_, so each call overwrites
// the row before. The first result other than RESULT_OK closes the cursor, after which further
// calls return false without reaching the engine.
bool ResultSet::Next() {
    if (!cursor_) return false;
    try {
        if (cursor_->resultSet->fetchNext(cursor_->status.get(), cursor_->message.buffer.data()) !=
            Firebird::IStatus::RESULT_OK) {
            Close();
            return false;
        }
        statement_->DecodeRow(cursor_->message, row_);
        return true;
    } catch (const FbException& exception) {
        fb::Throw(exception, statement_->sql);
    }
}

// Destroying the Cursor closes it in the engine, and a second call finds nothing to do. The
// statement itself stays prepared.
void ResultSet::Close() { cursor_.reset(); }

}  // namespace pm
