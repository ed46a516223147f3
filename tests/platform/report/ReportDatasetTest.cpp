#include <gtest/gtest.h>

#include "platform/core/Currency.h"
#include "platform/core/Error.h"
#include "platform/core/TDateTime_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/UnitOfWork.h"
#include "platform/report/CompactRows.h"
#include "platform/report/ReportDataset.h"
#include "support/TestDatabase.h"

namespace pm::report {
namespace local_platform_report_ReportDatasetTest {
namespace {

std::vector<std::string> Names(ReportDataset& dataset, std::string_view field = "Nome") {
    std::vector<std::string> names;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) names.push_back(dataset.Value(field).AsString());
    return names;
}

ReportDataset Employees() {
    ReportDataset dataset("Colaboradores");
    dataset.AddField("Empresa", DbValue::Kind::Integer, 0, true);
    dataset.AddField("Codigo", DbValue::Kind::Integer, 0, true);
    dataset.AddField("Nome", DbValue::Kind::Text, 40);
    dataset.AddField("Salario", DbValue::Kind::Currency);
    dataset.Append({2, 7, "bruno", Currency::FromCents(250000)});
    dataset.Append({1, 3, "Ana", Currency::FromCents(180000)});
    dataset.Append({1, 1, "Álvaro", Currency::FromCents(320000)});
    dataset.Append({2, 2, "carla", Currency::FromCents(150000)});
    dataset.Append({1, 2, "Bruna", nullptr});
    return dataset;
}

TEST(ReportDataset, IndexOrdersByItsFieldsWithTextsIgnoringCaseAndAccentsAndNullsFirst) {
    struct Case {
        const char* index;
        std::vector<std::string> names;
    } cases[] = {
        {"", {"bruno", "Ana", "Álvaro", "carla", "Bruna"}},                  // insertion order
        {"Empresa;Codigo", {"Álvaro", "Bruna", "Ana", "carla", "bruno"}},
        {"nome", {"Álvaro", "Ana", "Bruna", "bruno", "carla"}},             // names are case-insensitive too
        {"Salario;Nome", {"Bruna", "carla", "Ana", "bruno", "Álvaro"}},     // the null salary first
        {"Empresa", {"Ana", "Álvaro", "Bruna", "bruno", "carla"}},          // equal keys keep their insertion order
    };
    for (const auto& c : cases) {
        auto dataset = Employees();
        dataset.SetIndexFieldNames(c.index);
        EXPECT_EQ(Names(dataset), c.names) << c.index;
    }
}

TEST(ReportDataset, FindKeyAndLocatePositionTheCursor) {
    auto dataset = Employees();
    dataset.SetIndexFieldNames("Empresa;Codigo");
    ASSERT_TRUE(dataset.FindKey({2, 7}));
    EXPECT_EQ(dataset.Value("Nome").AsString(), "bruno");
    ASSERT_TRUE(dataset.FindKey({2}));  // a partial key finds the first row of the company
    EXPECT_EQ(dataset.Value("Nome").AsString(), "carla");
    EXPECT_FALSE(dataset.FindKey({3}));
    EXPECT_FALSE(dataset.FindKey({1, 9}));
    ASSERT_TRUE(dataset.Locate("Nome", {"CARLA"}));
    EXPECT_EQ(dataset.Value("Codigo").AsInt64(), 2);
    EXPECT_FALSE(dataset.Locate("Nome;Empresa", {"carla", 1}));
    EXPECT_THROW(dataset.FindKey({1, 2, 3}), Error);
    EXPECT_THROW(dataset.Locate("Cargo", {"x"}), Error);
}

TEST(ReportDataset, FilterAndMasterLinkChooseTheVisibleRows) {
    auto employees = Employees();
    employees.SetIndexFieldNames("Empresa;Nome");
    ReportDataset companies("Empresas");
    companies.AddField("BDCODEMP", DbValue::Kind::Integer);
    companies.Append({1});
    companies.Append({2});
    companies.Append({3});
    employees.SetMaster(&companies, "BDCODEMP", "Empresa");

    std::vector<std::vector<std::string>> perCompany;
    for (companies.First(); !companies.Eof(); companies.Next()) perCompany.push_back(Names(employees));
    EXPECT_EQ(perCompany, (std::vector<std::vector<std::string>>{{"Álvaro", "Ana", "Bruna"}, {"bruno", "carla"}, {}}));

    employees.SetFilter([](const ReportDataset& d, const DbRow& row) {
        return row[d.FieldIndex("Salario")].AsCurrency() >= Currency::FromInteger(2000);
    });
    companies.First();
    EXPECT_EQ(Names(employees), (std::vector<std::string>{"Álvaro"}));
    EXPECT_EQ(employees.RecordCount(), 1u);
    companies.Next();
    EXPECT_EQ(Names(employees), (std::vector<std::string>{"bruno"}));

    // the same link over a detail not indexed by the link fields (a scan instead of a search)
    employees.SetFilter(nullptr);
    employees.SetIndexFieldNames("Nome");
    companies.First();
    EXPECT_EQ(Names(employees), (std::vector<std::string>{"Álvaro", "Ana", "Bruna"}));
    companies.MoveTo(3);
    EXPECT_TRUE(employees.IsEmpty()) << "no master row, no detail rows";

    // without the master: a filter alone, then every row again, in the index's order
    employees.SetMaster(nullptr, "", "");
    employees.SetFilter([](const ReportDataset& d, const DbRow& row) { return row[d.FieldIndex("Salario")].IsNull(); });
    EXPECT_EQ(Names(employees), (std::vector<std::string>{"Bruna"}));
    employees.SetFilter(nullptr);
    EXPECT_EQ(Names(employees), (std::vector<std::string>{"Álvaro", "Ana", "Bruna", "bruno", "carla"}));
    ASSERT_TRUE(employees.FindKey({DbValue("BRUNO")}));
    EXPECT_EQ(employees.RecNo(), 3u);
    EXPECT_EQ(employees.Value("Codigo").AsInt32(), 7);
}

TEST(ReportDataset, RowsKeepTheFieldsKindsAndRequiredFields) {
    auto dataset = Employees();
    dataset.Append({3, "4", "Davi", "1.234,56"});  // texts read as the fields' kinds
    EXPECT_EQ(dataset.Value("Codigo").GetKind(), DbValue::Kind::Integer);
    EXPECT_EQ(dataset.Value("Salario").AsCurrency(), Currency::FromCents(123456));
    EXPECT_THROW(dataset.Append({nullptr, 1, "Sem empresa"}), Error);
    EXPECT_THROW(dataset.Append({1, "um"}), Error);
    EXPECT_THROW(dataset.Append({1, 2, "x", nullptr, "a mais"}), Error);
    EXPECT_EQ(dataset.RowCount(), 6u) << "a refused row is not kept";

    // filled field by field, as a screen does
    dataset.SetIndexFieldNames("Nome");
    dataset.AppendEmpty();
    dataset.SetValue("Nome", "Aaron");
    dataset.SetValue("Salario", Currency::FromInteger(1));
    EXPECT_EQ(dataset.Value("Nome").AsString(), "Aaron") << "the cursor stays on the row being filled";
    EXPECT_THROW(dataset.Post(), Error) << "company and code are required";
    dataset.SetValue("Empresa", 1);
    dataset.SetValue("Codigo", 8);
    EXPECT_NO_THROW(dataset.Post());
    dataset.First();
    EXPECT_EQ(dataset.Value("Nome").AsString(), "Aaron");
    EXPECT_THROW(dataset.SetValue("Cargo", "x"), Error);
    EXPECT_THROW(dataset.AddField("nome", DbValue::Kind::Text), Error);
}

TEST(ReportDataset, LoadTakesTheQuerysColumnsFromTheDatabase) {
    test::TestDatabase db;
    db.Execute("create table T_REL_FOLHA (BDCODCOL integer not null, BDNOMCOL varchar(40), BDVALOR numeric(18,4), "
               "BDDATA date)");
    db.Execute("insert into T_REL_FOLHA values (1, 'Ana', 1234.5600, '2026-01-31')");
    db.Execute("insert into T_REL_FOLHA values (2, 'Bruno', null, null)");
    DbRows rows;
    {
        UnitOfWork work(db.Context());
        rows = work.Query("select BDCODCOL, BDNOMCOL, BDVALOR, BDDATA from T_REL_FOLHA where BDCODCOL >= ? order by 1", {1});
    }
    ReportDataset dataset("Dados");
    dataset.Load(rows);
    ASSERT_EQ(dataset.Fields().size(), 4u);
    EXPECT_EQ(dataset.Fields()[0].kind, DbValue::Kind::Integer);
    EXPECT_TRUE(dataset.Fields()[0].required);
    EXPECT_EQ(dataset.Fields()[1].size, 40u);
    EXPECT_EQ(dataset.Fields()[2].kind, DbValue::Kind::Currency);
    EXPECT_EQ(dataset.Fields()[3].kind, DbValue::Kind::Date);
    dataset.First();
    EXPECT_EQ(dataset.Value("bdvalor").AsCurrency(), Currency::FromCents(123456));
    EXPECT_EQ(dataset.Value("BDDATA").AsDate(), TDateTime_VEK::FromYmd(2026, 1, 31));
    dataset.Next();
    EXPECT_TRUE(dataset.Value("BDVALOR").IsNull());

    // fields defined beforehand keep their order; a column the query lacks stays null
    ReportDataset defined("Dados");
    defined.AddField("BDNOMCOL", DbValue::Kind::Text);
    defined.AddField("VIA", DbValue::Kind::Integer);
    defined.Load(rows);
    defined.First();
    EXPECT_EQ(defined.Value("BDNOMCOL").AsString(), "Ana");
    EXPECT_TRUE(defined.Value("VIA").IsNull());
    EXPECT_EQ(defined.FieldIndex("BDVALOR"), -1);

    // rows handed over instead of copied load the same, into the query's own fields or defined ones
    for (const bool withFields : {false, true}) {
        ReportDataset taken("Dados");
        if (withFields) {
            taken.AddField("BDNOMCOL", DbValue::Kind::Text);
            taken.AddField("VIA", DbValue::Kind::Integer);
        }
        DbRows handed = rows;
        taken.Load(std::move(handed));
        EXPECT_TRUE(handed.rows.empty());
        ASSERT_EQ(taken.RowCount(), 2u) << withFields;
        taken.First();
        EXPECT_EQ(taken.Value("BDNOMCOL").AsString(), "Ana");
        EXPECT_EQ(taken.FieldIndex("BDVALOR") >= 0, !withFields);
        if (!withFields) {
            EXPECT_EQ(taken.Value("BDVALOR").AsCurrency(), Currency::FromCents(123456));
        }
        taken.Next();
        EXPECT_EQ(taken.Value("BDNOMCOL").AsString(), "Bruno");
    }
}

// Every kind a query gives comes back from the compact rows as it went in: kind and value, a
// replaced text, a null, an empty text; a row of too many values is refused whole.
TEST(CompactRows, EveryKindComesBackAsStored) {
    using namespace std::chrono;
    const std::vector<DbValue> values = {
        DbValue(),
        DbValue(int64_t{-9007199254740993}),
        DbValue(Currency::Parse("-1.234,5678")),
        DbValue(DbDecimal{123456789012, -8}),
        DbValue::FromDouble(0.1),
        DbValue(std::string()),
        DbValue("Conceição da Silva, com um nome bem mais longo que o espaço de um texto curto"),
        DbValue(year_month_day(2026y / March / 20)),
        DbValue::FromTime(hours(23) + minutes(59) + seconds(58) + microseconds(123)),
        DbValue(DbTimestamp(local_days(2025y / December / 31) + hours(7) + microseconds(1))),
        DbValue(true),
        DbValue(false),
    };
    std::vector<DbColumn> columns(values.size());
    for (size_t i = 0; i < columns.size(); ++i) columns[i].name = "C" + std::to_string(i);
    CompactRows rows(columns);
    rows.Append(values);
    rows.Append({DbValue(1)});  // the rest null
    DbRow tooMany = values;
    tooMany.push_back(DbValue(1));
    EXPECT_THROW(rows.Append(tooMany), Error);
    ASSERT_EQ(rows.RowCount(), 2u) << "a refused row is not kept";
    for (size_t c = 0; c < values.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(rows.KindAt(0, c), values[c].GetKind());
        EXPECT_EQ(rows.Value(0, c), values[c]);
        EXPECT_EQ(rows.IsNull(1, c), c != 0);
    }
    EXPECT_EQ(rows.Text(0, 6), values[6].AsString());
    EXPECT_THROW(rows.Text(0, 1), Error);
    EXPECT_THROW(rows.Value(2, 0), Error);
    EXPECT_EQ(rows.IndexOf("c3"), 3);
    EXPECT_EQ(rows.IndexOf("C99"), -1);

    // a text replaced by a longer one, a number by a text, and the rows put in another order
    rows.SetValue(0, 6, DbValue("Ana"));
    rows.SetValue(1, 1, DbValue("Bruno de Oliveira Santos Neto"));
    rows.Reorder({1, 0});
    EXPECT_EQ(rows.Value(0, 1).AsString(), "Bruno de Oliveira Santos Neto");
    EXPECT_EQ(rows.Value(1, 6).AsString(), "Ana");
    EXPECT_EQ(rows.Value(1, 3), values[3]);
    EXPECT_EQ(rows.Row(1)[9], values[9]);
    EXPECT_THROW(rows.Reorder({0, 0}), Error);
}

// A text that repeats the one above it in its column (an employee's name on each line of his
// slip), or one of its last rows (the verbas' descriptions of each slip), is held once, and each
// cell still reads, changes and moves as its own.
TEST(CompactRows, ATextRepeatedFromTheRowsAboveIsHeldOnce) {
    const std::string nome = "Colaboradora de Número 1 da Silva Souza, Auxiliar administrativo";
    std::vector<DbColumn> columns(2);
    columns[0].name = "Nome";
    columns[1].name = "Verba";
    CompactRows repeated(columns), cycling(columns), distinct(columns);
    for (int i = 0; i < 100; ++i) {
        repeated.Append({DbValue(nome), DbValue(int64_t{i})});
        cycling.Append({DbValue(nome + std::to_string(i % 12)), DbValue(int64_t{i})});
        distinct.Append({DbValue(nome + std::to_string(i)), DbValue(int64_t{i})});
    }
    EXPECT_LT(repeated.HeldBytes() + 50 * nome.size(), distinct.HeldBytes());
    EXPECT_LT(cycling.HeldBytes() + 50 * nome.size(), distinct.HeldBytes());
    for (size_t r = 0; r < 100; ++r) {
        ASSERT_EQ(repeated.Text(r, 0), nome);
        ASSERT_EQ(cycling.Text(r, 0), nome + std::to_string(r % 12));
        ASSERT_EQ(distinct.Text(r, 0), nome + std::to_string(r));
    }
    repeated.SetValue(1, 0, DbValue("Ana"));
    repeated.Append({DbValue("Ana"), DbValue(int64_t{100})});
    repeated.Reorder([] {
        std::vector<size_t> order(101);
        for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
        return order;
    }());
    EXPECT_EQ(repeated.Text(0, 0), "Ana");
    EXPECT_EQ(repeated.Text(99, 0), "Ana");
    EXPECT_EQ(repeated.Text(98, 0), nome) << "the rows below the changed one keep their text";
    EXPECT_EQ(repeated.Text(100, 0), nome);
}

// A number its column held a few rows above (the same verba codes on each slip, the employee's
// code on each of his lines) is held once, and each cell still reads, changes and moves as its own.
TEST(CompactRows, ANumberHeldInTheRecentRowsIsSharedYetEachCellIsItsOwn) {
    std::vector<DbColumn> columns(3);
    columns[0].name = "Colaborador";
    columns[1].name = "Verba";
    columns[2].name = "Valor";
    CompactRows cycling(columns), distinct(columns);
    for (int i = 0; i < 1200; ++i) {
        const DbValue valor(Currency::FromRaw(i * 10000 + 1));
        cycling.Append({DbValue(int64_t{i / 12}), DbValue(int64_t{i % 12}), valor});
        distinct.Append({DbValue(int64_t{i / 12}), DbValue(int64_t{i}), valor});
    }
    EXPECT_LT(cycling.HeldBytes() + 1000 * 9, distinct.HeldBytes());
    cycling.SetValue(5, 1, DbValue(int64_t{99}));
    cycling.SetValue(6, 0, DbValue(Currency::FromRaw(7)));
    cycling.Append({DbValue(int64_t{0}), DbValue(int64_t{5})});
    EXPECT_EQ(cycling.Value(5, 1), DbValue(int64_t{99}));
    EXPECT_EQ(cycling.Value(6, 0), DbValue(Currency::FromRaw(7)));
    EXPECT_EQ(cycling.Value(7, 0), DbValue(int64_t{0})) << "the employee's other lines keep his code";
    EXPECT_EQ(cycling.Value(17, 1), DbValue(int64_t{5})) << "the next slip's same verba keeps its code";
    EXPECT_EQ(cycling.Value(1200, 1), DbValue(int64_t{5}));
    EXPECT_TRUE(cycling.IsNull(1200, 2));
    std::vector<size_t> order(cycling.RowCount());
    for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
    cycling.Reorder(order);
    EXPECT_TRUE(cycling.IsNull(0, 2));
    for (size_t r = 1; r <= 1200; ++r) {
        const size_t was = 1200 - r;
        ASSERT_EQ(cycling.Value(r, 2), DbValue(Currency::FromRaw(static_cast<int64_t>(was) * 10000 + 1))) << r;
        if (was != 5) {
            ASSERT_EQ(cycling.Value(r, 1), DbValue(int64_t(was % 12))) << r;
        }
    }
    EXPECT_EQ(cycling.Value(1195, 1), DbValue(int64_t{99}));
}

// A column whose values outgrow what its cells name (past 256, then 65,536 values) widens its
// cells and keeps every value, while a column of few values stays a byte a cell; a value set,
// a row refused and a new order after the widening each come back as they should.
TEST(CompactRows, AColumnOfManyValuesWidensAndOneOfFewStaysNarrow) {
    std::vector<DbColumn> columns(2);
    columns[0].name = "Verba";
    columns[1].name = "Valor";
    constexpr int kRows = 70000;
    CompactRows rows(columns), few(std::vector<DbColumn>(1));
    for (int i = 0; i < kRows; ++i) {
        rows.Append({DbValue(int64_t{i % 12}), DbValue(Currency::FromRaw(i))});
        few.Append({DbValue(int64_t{i % 12})});
        if (i == 255 || i == 256 || i == 65535 || i == 65536) {
            SCOPED_TRACE(i);
            for (int r = 0; r <= i; ++r) ASSERT_EQ(rows.Value(r, 1), DbValue(Currency::FromRaw(r))) << r;
        }
    }
    EXPECT_LT(few.HeldBytes(), size_t{kRows} * 2) << "twelve values: a byte a cell";
    rows.SetValue(3, 1, DbValue("texto"));
    rows.SetValue(4, 0, DbValue(Currency::FromRaw(-1)));
    EXPECT_THROW(rows.Append({DbValue(1), DbValue(2), DbValue(3)}), Error);
    ASSERT_EQ(rows.RowCount(), size_t{kRows});
    std::vector<size_t> order(kRows);
    for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
    rows.Reorder(order);
    for (int r = 0; r < kRows; ++r) {
        const int was = kRows - 1 - r;
        if (was == 3) {
            EXPECT_EQ(rows.Text(r, 1), "texto");
        } else {
            ASSERT_EQ(rows.Value(r, 1), DbValue(Currency::FromRaw(was))) << r;
        }
        if (was == 4) {
            EXPECT_EQ(rows.Value(r, 0), DbValue(Currency::FromRaw(-1)));
        } else {
            ASSERT_EQ(rows.Value(r, 0), DbValue(int64_t{was % 12})) << r;
        }
    }
    rows.Append({DbValue(int64_t{5}), DbValue(Currency::FromRaw(kRows))});
    EXPECT_EQ(rows.Value(kRows, 1), DbValue(Currency::FromRaw(kRows)));
    EXPECT_EQ(rows.Value(kRows - 1, 0), DbValue(int64_t{0}));
}

// Rows held compactly go into a dataset whole when they are its fields, or value by value, read
// as the fields' kinds, when they are not; a required field left null is refused either way.
TEST(ReportDataset, CompactRowsLoadWholeOrValueByValue) {
    std::vector<DbColumn> columns(3);
    columns[0].name = "Codigo";
    columns[1].name = "Nome";
    columns[2].name = "Salario";
    CompactRows compact(columns);
    compact.Append({2, "Bruno", Currency::FromCents(250000)});
    compact.Append({1, "Ana", nullptr});

    ReportDataset taken("Dados");
    taken.AddField("codigo", DbValue::Kind::Integer, 0, true);
    taken.AddField("Nome", DbValue::Kind::Text);
    taken.AddField("Salario", DbValue::Kind::Currency);
    CompactRows handed = compact;
    taken.Load(std::move(handed));
    EXPECT_TRUE(handed.Empty());
    EXPECT_EQ(handed.ColumnCount(), 3u) << "the columns stay, as a query's do";
    taken.SetIndexFieldNames("Codigo");
    EXPECT_EQ(Names(taken), (std::vector<std::string>{"Ana", "Bruno"}));
    EXPECT_EQ(taken.Fields()[0].name, "codigo") << "the fields keep their names";

    // other kinds and another order: each value read as its field's kind
    ReportDataset converted("Dados");
    converted.AddField("Salario", DbValue::Kind::Currency);
    converted.AddField("Codigo", DbValue::Kind::Text);
    converted.AddField("Nome", DbValue::Kind::Text);
    converted.Load(CompactRows(compact));
    converted.First();
    EXPECT_EQ(converted.Value("Codigo").GetKind(), DbValue::Kind::Text);
    EXPECT_EQ(converted.Value("Codigo").AsString(), "2");
    EXPECT_EQ(converted.Value("Salario").AsCurrency(), Currency::FromCents(250000));

    ReportDataset required("Dados");
    required.AddField("Codigo", DbValue::Kind::Integer);
    required.AddField("Nome", DbValue::Kind::Text);
    required.AddField("Salario", DbValue::Kind::Currency, 0, true);
    EXPECT_THROW(required.Load(CompactRows(compact)), Error) << "Ana has no salary";
}

}  // namespace
}  // namespace
}  // namespace pm::report
