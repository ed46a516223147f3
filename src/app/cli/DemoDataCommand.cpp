#include "app/cli/DemoDataCommand.h"

#include <filesystem>
#include <ostream>

#include "platform/core/CpfCnpj.h"
#include "platform/core/Errors.h"
#include "platform/core/Texts.h"
#include "platform/db/Attachment.h"
#include "platform/db/EmbeddedMigrations.h"
#include "platform/db/Migrator.h"
#include "platform/db/ReferenceData.h"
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

}  // namespace

void DemoData(const ConnectionSettings& settings, int employees, const std::string& competence, std::ostream& out) {
    if (employees < kMinimoColaboradoresDemo || employees > kMaximoColaboradores)
        throw Error("--employees: informe de " + std::to_string(kMinimoColaboradoresDemo) + " a " +
                    std::to_string(kMaximoColaboradores) + " colaboradores (a demonstração tem sócio, aprendiz, rescisão, "
                    "afastamento e admissão no mês)");
    TDemoOpcoes opcoes{employees, Competencia(competence)};

    // A new embedded file is created, as the demo database is; a server database must exist.
    std::error_code error;
    const bool novo = !settings.IsRemote() && !std::filesystem::exists(settings.database, error);
    Attachment attachment = novo ? Attachment::Create(settings) : Attachment::Open(settings);
    out << (novo ? "Banco de dados criado: " : "Banco de dados: ") << settings.database << '\n';
    Migrator(attachment, EmbeddedMigrations()).Upgrade([&](const MigrationScript& script) {
        out << "  aplicada " << script.fileName << '\n';
    });
    LoadReferenceData(attachment, EmbeddedSeed());

    Transaction transaction(attachment);
    TDemoResumo resumo = GeraDadosDemonstracao(transaction, opcoes);
    transaction.Commit();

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
