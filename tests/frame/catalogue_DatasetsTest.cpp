/*
 * Checks the catalogue of stored dataset templates against the database and against the four data
 * modules built from it. The fixture gives the host a database and creates the modules by class
 * name, after which tests look entries up or open them through OpenCatalogueDataset. A stored
 * template selects no rows, so opening one yields the columns of its table. Further tests cover
 * packet settings, name lookup, replaced commands, the messages of refused openings, and which
 * registry a new module joins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/datamodules/DatasetCatalogue.h"
#include "frame/datamodules/TdmCatalogoFolha.h"
#include "frame/datamodules/TdmFolhaCadastro.h"
#include "frame/datamodules/TdmFolhaConsulta.h"
#include "frame/datamodules/TdmFolhaEmpresaCadastro.h"
#include "frame/datamodules/TdmFolhaEmpresaConsulta.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/vekcontrols/TClientDataSet.h"
#include "platform/dao/TDAOFactory.h"
#include "platform/vekcontrols/TModuloInstance.h"
#include "registration_LoadedHost.h"
#include "support/TestDatabase.h"
#include "platform/db/DbRows.h"

namespace pm {
namespace {

// Class names as registered, used for creation. The created objects drop the leading T, as in
// dmFolhaCadastro, and the registry of live modules is asked by that object name.
constexpr const char* kModules[] = {"TdmFolhaCadastro", "TdmFolhaConsulta", "TdmFolhaEmpresaCadastro",
                                    "TdmFolhaEmpresaConsulta"};

// The four data modules created by name on a fresh database, as the host creates them.
class CatalogueTest : public WithDatabase, public LoadedHostTest {
protected:
    // Both bases are complete when this body runs: the database exists and the package is loaded,
    // so the class names can be resolved.
    CatalogueTest() {
        host.SetDb(&db.Context());
        for (const char* name : kModules) CreateByName(name);
    }

    // The columns of a table or view, in order, as the database describes it.
    std::vector<std::string> TableColumns(const std::string& table) {
        // The system table stores unquoted names in upper case, hence ToUpper, and pads them with
        // blanks, hence the trim. An unknown table gives an empty list, not an error.
        Transaction read(db.Context().Connection(), DbContext::ReadOptions());
        DbRows rows = read.Query(
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = ? order by rdb$field_position",
            {ToUpper(table)});
        std::vector<std::string> columns;
        for (const DbRow& row : rows.rows) columns.push_back(row[0].AsString());
        return columns;
    }
};

// "select first 0" returns the description of the columns without a record, so each template can
// be compared with the table as the database describes it, order included.
TEST_F(CatalogueTest, EveryTemplateGivesItsTableColumnsAndNoRows) {
    int opened = 0;
    for (const TCatalogueEntry& entry : DatasetCatalogue()) {
        if (entry.table.empty()) continue;  // no template, or one over a procedure of the database
        SCOPED_TRACE(entry.module->objectName + "." + entry.dataset + " " + entry.table);
        EXPECT_EQ(entry.commandText, "select first 0 * from " + entry.table);
        const std::vector<std::string> expected = TableColumns(entry.table);
        // Stops here when the table is unknown, as an empty list would otherwise be compared with
        // the dataset's columns and hide the real cause.
        ASSERT_FALSE(expected.empty()) << "the table is missing from the database";

        TClientDataSet& dataset = OpenCatalogueDataset(host, entry.module->objectName, entry.dataset);
        ASSERT_TRUE(dataset.Active());
        std::vector<std::string> columns;
        // Collected by position, so a column that is present but out of place also fails the
        // comparison.
        for (int i = 0; i < dataset.Cursor().FieldCount(); ++i) columns.push_back(dataset.Cursor().Column(i).name);
        EXPECT_EQ(columns, expected);
        EXPECT_EQ(dataset.Cursor().RecordCount(), 0);
        EXPECT_TRUE(dataset.Cursor().Eof());
        dataset.Close();
        ++opened;
    }
    // Guards against a catalogue in which every entry is skipped: the loop would then pass without
    // having checked anything.
    EXPECT_GT(opened, 0);
}

// The catalogue stores 50 packet records for every entry, and the module decides what its datasets
// really get: 1 in the two Cadastro modules, 50 in the two Consulta ones. Names, commands and
// providers must come through unchanged from the entry.
TEST_F(CatalogueTest, ModulesHoldTheirDatasetsWithThePacketSettingsOfTheirCreation) {
    struct Case {
        const char* module;
        const char* object;
        const char* remoteServer;
        size_t datasets;
        int packetRecords;
    };
    const Case cases[] = {
        {"TdmFolhaCadastro", "dmFolhaCadastro", "dmProviders.dsRHFolha", 37, 1},
        {"TdmFolhaConsulta", "dmFolhaConsulta", "dmProviders.dsRHFolhaConsulta", 38, 50},
        {"TdmFolhaEmpresaCadastro", "dmFolhaEmpresaCadastro", "dmProviders.dsRHFolhaEmpresa", 110, 1},
        {"TdmFolhaEmpresaConsulta", "dmFolhaEmpresaConsulta", "dmProviders.dsRHFolhaEmpresaConsulta", 132, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        // Looked up by object name in the registry of live modules. The cast gives null both when
        // nothing is kept under that name and when it is of another type.
        auto* module = dynamic_cast<TdmCatalogoFolha*>(modules->GetModulo(c.object));
        ASSERT_NE(module, nullptr) << "handed to the module registry at creation";
        EXPECT_EQ(module->ClassName(), c.module);
        EXPECT_EQ(module->Name(), c.object);
        EXPECT_EQ(module->Owner(), app.get());
        const std::vector<TClientDataSet*> datasets = module->Datasets();
        EXPECT_EQ(datasets.size(), c.datasets);
        // The module and the catalogue are counted apart, so an entry without a dataset, or a
        // dataset without an entry, shows as a difference in one of the two counts.
        EXPECT_EQ(CatalogueOf(c.object).size(), c.datasets);
        for (TClientDataSet* dataset : datasets) {
            SCOPED_TRACE(dataset->Name());
            // The catalogue is asked here by class name, while CatalogueOf above gets the object
            // name; both forms lead to the same module.
            const TCatalogueEntry* entry = FindCatalogueEntry(c.module, dataset->Name());
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->packetRecords, 50) << "as stored";
            EXPECT_EQ(dataset->PacketRecords(), c.packetRecords);
            EXPECT_TRUE(dataset->FetchOnDemand());
            EXPECT_EQ(dataset->CommandText(), entry->commandText);
            EXPECT_EQ(dataset->ProviderName(), entry->providerName);
            EXPECT_FALSE(dataset->Active()) << "nothing is opened at creation";
            // This dataset has no remote server of its own and is checked after the loop.
            if (ToUpper(dataset->Name()) != "TBESCREV") {
                EXPECT_EQ(dataset->RemoteServer(), c.remoteServer);
            }
        }
        // Stored with fifty and without a provider connection in both shared-table modules; the
        // register module fetches it one record at a time like the rest.
        if (TClientDataSet* escRev = module->Dataset("TBESCREV")) {
            EXPECT_EQ(escRev->RemoteServer(), "");
            EXPECT_EQ(escRev->PacketRecords(), c.packetRecords);
        }
    }
    // The free functions and the registry's getters must hand out the same instance, so that
    // callers of either share the open datasets.
    EXPECT_EQ(dmFolhaCadastro(*modules), modules->GetDMFOLHACADASTRO());
    EXPECT_EQ(dmFolhaConsulta(*modules), modules->GetDMFOLHACONSULTA());
    EXPECT_EQ(dmFolhaEmpresaCadastro(*modules), modules->GetDMFOLHAEMPRESACADASTRO());
    EXPECT_EQ(dmFolhaEmpresaConsulta(*modules), modules->GetDMFOLHAEMPRESACONSULTA());
    // The check above is skipped when the dataset is missing. These two lines make sure that it is
    // present in both shared-table modules.
    EXPECT_NE(dmFolhaCadastro(*modules)->Dataset("tbEscRev"), nullptr);
    EXPECT_NE(dmFolhaConsulta(*modules)->Dataset("tbEscRev"), nullptr);
}

// Module and dataset may be asked for in any case, and the module by object or class name, but the
// dataset keeps the spelling of its own module. For instance the same table is served by tbTVNFuc
// in one module and tbTVNFUC in the other.
TEST_F(CatalogueTest, DatasetsAreFoundWithoutRegardToCaseAndKeepTheirStoredNames) {
    struct Case {
        const char* module;
        const char* asked;
        const char* stored;
        const char* provider;
        const char* table;
    };
    const Case cases[] = {
        {"dmFolhaCadastro", "TBTVNFUC", "tbTVNFuc", "dspTVNFuc", "KPXF_FUNCOES_TVNFUC"},
        {"dmFolhaConsulta", "tbtvnfuc", "tbTVNFUC", "dspTVNFuc", "KPXF_FUNCOES_TVNFUC"},
        {"dmFolhaConsulta", "tbTVSFuc_ESP", "tbTVSFUC_Esp", "dspTVSFuc_Esp", "KPXF_FUNCOES_TVSFUC_ESP"},
        {"dmFolhaEmpresaCadastro", "tbadsal", "tbADSal", "dspADSal", "KPXF_EMP_TADSAL"},
        {"DMFOLHAEMPRESACONSULTA", "TBADSAL", "tbAdSal", "dspAdSal", "KPXF_EMP_TADSAL"},
        {"TdmFolhaEmpresaConsulta", "tbFolhaCompGravacao", "tbFolhaCompGravacao", "dspFolhaNormalGravacao",
         "KPXF_EMP_TFOLHANORMAL"},
        {"dmFolhaEmpresaConsulta", "tbverbafn", "tbVerbaFN", "dspVerbaFN", "KPXF_EMP_TVERBAFN"},
        {"dmFolhaEmpresaCadastro", "tbKPXF_EMP_TVERBAFCTINT_DET", "tbKPXF_EMP_TVERBAFCTINT_DET",
         "dspKPXF_EMP_TVERBAFCTINT_DET", "KPXF_EMP_TVERBAFCTINT_DET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + "." + c.asked);
        TClientDataSet& dataset = OpenCatalogueDataset(host, c.module, c.asked);
        EXPECT_EQ(dataset.Name(), c.stored);
        EXPECT_EQ(dataset.ProviderName(), c.provider);
        EXPECT_EQ(dataset.CommandText(), std::string("select first 0 * from ") + c.table);
        EXPECT_TRUE(dataset.Active());
    }
    // A lookup that finds nothing returns null, whereas OpenCatalogueDataset raises an Error for
    // the same situation.
    EXPECT_EQ(FindCatalogueEntry("dmFolhaEmpresaConsulta", "tbKPXF_EMP_TVERBAFCTINT_DET"), nullptr)
        << "held by the company register module only";
    // An entry over a procedure keeps its full command with the arguments. It is looked up here
    // without being opened.
    const TCatalogueEntry* procedure = FindCatalogueEntry("dmFolhaEmpresaConsulta", "tbSPAdiantaSalario");
    ASSERT_NE(procedure, nullptr);
    EXPECT_EQ(procedure->commandText, "select * from KPXF_SP_CONS_ADIANTA_SAL('BDCODEMP is null', null, 150004)");
}

TEST_F(CatalogueTest, ADatasetWhoseCommandIsReplacedGivesTheTableRows) {
    // The row is there before the first opening, so the count of 0 below comes from the stored
    // command and not from an empty table.
    db.Insert("KPXF_TABELAS_TSALMIN", {{"BDREFSM", 202601}, {"BDSALMIN", Currency::FromRaw(16210000)}});
    TClientDataSet& stored = OpenCatalogueDataset(host, "dmFolhaCadastro", "tbSalMin");
    EXPECT_EQ(stored.Cursor().RecordCount(), 0);

    // The command can be changed only on a closed dataset; a caller has to close, replace and open
    // again.
    EXPECT_THROW(stored.SetCommandText("select * from KPXF_TABELAS_TSALMIN"), Error) << "while open";
    stored.Close();
    stored.SetCommandText("select * from KPXF_TABELAS_TSALMIN");
    // Opening again returns the same object and runs the replaced command. The catalogue's own
    // command is not put back, which is why the row now appears.
    TClientDataSet& table = OpenCatalogueDataset(host, "dmFolhaCadastro", "tbSalMin");
    EXPECT_EQ(&table, &stored);
    ASSERT_EQ(table.Cursor().RecordCount(), 1);
    EXPECT_EQ(table.Cursor().FN("BDSALMIN").AsCurrency(), Currency::FromRaw(16210000));
}

TEST_F(CatalogueTest, WhatCannotBeOpenedIsToldByName) {
    // Freeing the module leaves its entries in the catalogue but no live instance. That separates
    // "não foi criado" from an unknown module in the cases below.
    modules->GetDMFOLHACONSULTA()->Free();
    struct Case {
        const char* module;
        const char* dataset;
        const char* message;
    };
    // The refusals are an unknown module, an unknown dataset, a module that is not alive and a
    // dataset without a command. The last one tells the stored name: "tbpis" is asked for and
    // "tbPis" is reported.
    const Case cases[] = {
        {"dmFolhaRH", "tbVerbaFN", "Módulo de dados desconhecido: dmFolhaRH"},
        {"dmFolhaEmpresaConsulta", "tbVerbaXX", "O módulo de dados dmFolhaEmpresaConsulta não tem o conjunto de dados tbVerbaXX"},
        {"dmFolhaConsulta", "tbSalMin", "O módulo de dados dmFolhaConsulta não foi criado"},
        {"dmFolhaCadastro", "tbpis", "O conjunto de dados tbPis não tem comando próprio: suas linhas vêm do provedor dspPis"},
        {"dmFolhaEmpresaConsulta", "tbVerbaFTDetalhe",
         "O conjunto de dados tbVerbaFTDetalhe não tem comando próprio: suas linhas vêm do provedor dspVerbaFTDetalhe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataset);
        // Caught by hand so that the whole text can be compared. Reaching the line after the call
        // means that the dataset opened, which is a failure too.
        try {
            OpenCatalogueDataset(host, c.module, c.dataset);
            ADD_FAILURE() << "opened";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(dmFolhaConsulta(*modules), nullptr) << "a freed module is no longer kept";

    // The module and its command are in order for this dataset, so the missing database alone has
    // to make the call fail.
    host.SetDb(nullptr);
    EXPECT_THROW(OpenCatalogueDataset(host, "dmFolhaCadastro", "tbSalMin"), Error);
}

TEST_F(CatalogueTest, AModuleThatReachesNoRegistryIsNotCreated) {
    // This owner holds no module registry. Creation must raise an Error and leave no half-made
    // module among the owner's components.
    TOwnedPtr<TComponent> elsewhere = CreateUnowned<TComponent>(nullptr);
    EXPECT_THROW(classes.CreateInstance("TdmFolhaEmpresaConsulta", elsewhere.get()), Error);
    EXPECT_EQ(elsewhere->ComponentCount(), 0);

    // A registry that owns its modules serves them as well, and a newer instance replaces the old.
    auto* own = Create<TModuloInstance>(elsewhere.get());
    TComponent* second = classes.CreateInstance("TdmFolhaEmpresaConsulta", own);
    EXPECT_EQ(own->GetDMFOLHAEMPRESACONSULTA(), second);
    // The host's registry still keeps the instance made by the fixture: a module created under
    // another registry does not displace it.
    EXPECT_NE(modules->GetDMFOLHAEMPRESACONSULTA(), second);
}

}  // namespace
}  // namespace pm
