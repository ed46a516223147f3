#include "app/cli/DemoDataCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "app/cli/CliCommands.h"
#include "app/cli/DbCommands.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/Attachment.h"
#include "platform/db/DatabaseCreation.h"
#include "platform/db/DbContext.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ERecordInUse.h"
#include "platform/db/Transaction.h"
#include "platform/staff/demo/DemoData.h"

namespace pm::cli {

namespace {

constexpr int kMaximoColaboradores = 100000;

TReferencia_VEK Competencia(const std::string& text) {
    if (text.empty()) return TReferencia_VEK::OfDate(TDateTime_VEK::SystemDate());
    auto competencia = TReferencia_VEK::TryParse(text);
    if (!competencia || competencia->IsEmpty()) throw Error("competência inválida: " + text + " (use MM/AAAA)");
    return *competencia;
}

// The demo company in one transaction, waiting for a row another workstation holds only as long as the
// settings say.
TDemoResumo WriteDemoCompany(Attachment& attachment, const TDemoOpcoes& opcoes) {
    try {
        Transaction transaction(attachment, DbContext::WriteOptions(attachment.Settings()));
        TDemoResumo resumo = GeraDadosDemonstracao(transaction, opcoes);
        transaction.Commit();
        return resumo;
    } catch (const EDatabaseError& e) {
        // The demo company was not there when the run began, so a key already taken is one another
        // program is writing at the same time: the engine waited for it up to the lock timeout.
        if (!e.IsDuplicateKey()) throw;
        throw ERecordInUse(e.what(), e.EngineCodes(), e.Sql());
    }
}

// `paymodule demo-data [--db PATH] [--employees N] [--competence MM/YYYY]`.
class DemoDataCommand : public CliCommand {
public:
    DemoDataCommand() : CliCommand("demo-data", "Grava a empresa de demonstração com seus colaboradores") {}

    void Declare(CLI::App& demoData) override {
        demoData.add_option("--db", database_, kDatabaseHelp);
        demoData.add_option("--employees", employees_, "Número de colaboradores (padrão: 40)");
        demoData.add_option("--competence", competence_, "Competência MM/AAAA (padrão: o mês corrente)");
    }

    int Run(const CLI::App&) override {
        DemoData(Settings(database_), employees_, competence_, std::cout);
        return 0;
    }

private:
    std::string database_;
    int employees_ = kColaboradoresDemo;
    std::string competence_;
};

}  // namespace

std::unique_ptr<CliCommand> MakeDemoDataCommand() { return std::make_unique<DemoDataCommand>(); }

void DemoData(const ConnectionSettings& settings, int employees, const std::string& competence, std::ostream& out) {
    if (employees < kMinimoColaboradoresDemo || employees > kMaximoColaboradores)
        throw Error("--employees: informe de " + std::to_string(kMinimoColaboradoresDemo) + " a " +
                    std::to_string(kMaximoColaboradores) + " colaboradores (a demonstração tem sócio, aprendiz, rescisão, "
                    "afastamento e admissão no mês)");
    TDemoOpcoes opcoes{employees, Competencia(competence)};

    // A new embedded file is created, as the demo database is, and takes its name only with the demo
    // company in; a server database must exist.
    TDemoResumo resumo;
    std::error_code error;
    if (!settings.IsRemote() && !std::filesystem::exists(settings.database, error)) {
        CreateDatabase(settings, [&](Attachment& attachment) {
            ApplyMigrations(attachment, out);
            LoadStatutoryTables(attachment, out);
            resumo = WriteDemoCompany(attachment, opcoes);
        }).Detach();
        out << "Banco de dados criado: " << settings.database << '\n';
    } else {
        out << "Banco de dados: " << settings.database << '\n';
        BringUpToDate(settings, out);
        Attachment attachment = Attachment::Open(settings);
        resumo = WriteDemoCompany(attachment, opcoes);
    }

    const std::string mes = opcoes.competencia.GetParseToStr(FmtMonthYear);
    out << "Empresa de demonstração " << resumo.empresa << " - " << resumo.nome << " (CNPJ " << MaskCnpj(resumo.cnpj)
        << "), competência " << mes << ":\n"
        << "  " << Quantidade(resumo.colaboradores, "colaborador", "colaboradores") << " e "
        << Quantidade(resumo.dependentes, "dependente", "dependentes") << '\n'
        << "  colaboradores de cada caso do mês (pelo código): sócio com pró-labore " << resumo.contribuinte
        << ", aprendiz " << resumo.aprendiz << ", admitido em " << mes << " " << resumo.admitido << ", demitido em " << mes
        << " " << resumo.demitido << ", afastado " << resumo.afastado << '\n';
}

}  // namespace pm::cli
