/*
 * Exports the payroll mirror report as a separate PDF for each person of the screen's current
 * selection, by driving the report screen itself. Executa checks the folder and dates, loads the
 * whole selection once to learn its persons, then for each one fills in the screen's edits, sets
 * folder and file name, and clicks the export button. Files, failures and warnings are gathered
 * along the way and told at the end. The screen's fields are shared state, so they are saved
 * before the runs and restored before the messages, or by a destructor if an exception ends the
 * run.
 */
#include "reports/TGeraPdfPorColaborador.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/core/FileWriteBatch.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/paycontrols/tables/TKPXF_BASE_DIR_RELMGR.h"
#include "platform/report/ReportOutput.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TfrStatusProcesso.h"
#include "platform/veklink/THostContext.h"
#include "reports/TRelEspelhoResumoFolhaMgr.h"
#include "reports/TfrRelatorioEspelhoResumoFolha.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCaption = "Espelho e resumo da folha, PDF por colaborador. Aguarde...";
constexpr const char* kGerando = "Gerando PDF por colaborador, aguarde...";

// Pairs a payroll kind with the ending that SufixoTipo gives the file name.
struct SufixoPorTipo {
    int tipo;
    const char* sufixo;
};
constexpr SufixoPorTipo kSufixos[] = {
    {ccFolhaNormal, "Nor"},        {ccAd13Salario, "Adiant13°"}, {cc13Salario, "13°"},
    {ccComp13Salario, "Comp13°"},  {ccAdSalario, "Adt"},         {ccFolhaComplementar, "Fcomp"},
    {ccCompetenciaeSocial, "CompeSocial"},
};

// Null becomes an empty string here and 0 in InteiroDaLinha, so Pessoas needs no null checks of
// its own.
std::string TextoDaLinha(const DbRows& dados, size_t i, const char* coluna) {
    const DbValue v = dados.At(i, coluna);
    return v.IsNull() ? std::string() : std::string(Trim(v.AsString()));
}
int InteiroDaLinha(const DbRows& dados, size_t i, const char* coluna) {
    const DbValue v = dados.At(i, coluna);
    return v.IsNull() ? 0 : v.AsInt32();
}

// What the screen showed before the run, given back after it.
struct EstadoTela {
    std::string empresa, nomeEmpresa, colaborador, nomeColaborador, autonomo, nomeAutonomo;
    int tipoFolha = 0;
};

// Puts a saved code and description back into an edit. The description is looked up again where
// the text stands for one code, and the saved one fills in only if the edit ends up without any.
void Volta(TEdit_Codigo_Search_VEK& edit, const std::string& texto, const std::string& descricao) {
    edit.SetText(texto);
    if (!Trim(texto).empty() && !edit.MultiSelecao()) edit.AtualizaDescricao();
    // A multiple selection has a single description only when it is one range with equal ends: 5
    // to 5 is looked up, 1 to 10 is not.
    if (!Trim(texto).empty() && edit.MultiSelecao() && edit.Selecao().faixas.size() == 1 &&
        edit.Selecao().faixas.front().de == edit.Selecao().faixas.front().ate)
        edit.AtualizaDescricao();
    if (edit.Descricao().empty()) edit.SetDescricao(descricao);
}

// A code of 0 empties both text and description, which is how Executa clears the edit of the kind
// of person not being exported.
void Coloca(TEdit_Codigo_Search_VEK& edit, int codigo, const std::string& nome) {
    edit.SetText(codigo > 0 ? std::to_string(codigo) : std::string());
    edit.SetDescricao(codigo > 0 ? nome : std::string());
}

}  // namespace

std::string TGeraPdfPorColaborador::SufixoTipo(int tipo) {
    for (const SufixoPorTipo& s : kSufixos)
        if (s.tipo == tipo) return s.sufixo;
    // The vacation and loose payrolls are told by the kind's prefix.
    return TfrRelatorioEspelhoResumoFolha::GetPrefixoRelPDF(tipo);
}

// Separators, control characters and "..": a stored name never leaves the folder it is written in.
std::string TGeraPdfPorColaborador::NomeSeguro(const std::string& nome) {
    std::string limpo = ReplaceAll(nome, "\\", "_");
    // One pass is not enough, because replacing can leave a new pair: four dots become two, and
    // only the next pass makes them one. The loop ends when a pass changes nothing.
    for (std::string anterior; anterior != limpo;) {
        anterior = limpo;
        limpo = ReplaceAll(limpo, "..", ".");
    }
    return report::SafeFileName(limpo, "", "_");
}

// For company 2, CPF 000.111.222-33, name NOME, competence 202405 and the normal payroll, the
// parts join as 2_00011122233_NOME_202405_Nor; without comEmpresa the leading 2_ is absent. The
// whole name then goes through NomeSeguro.
std::string TGeraPdfPorColaborador::fRetornaNomePorColTer(const TPessoa& p, int competencia, int tipo, bool comEmpresa) {
    std::string nome = comEmpresa ? std::to_string(p.empresa) + "_" : std::string();
    nome += OnlyDigits(p.cpf) + "_" + p.nome + "_" + std::to_string(competencia) + "_" + SufixoTipo(tipo);
    return NomeSeguro(nome);
}

// Returns one entry per row of the loaded dataset, in row order and with repeats, which Executa
// skips. The values are copied, so the list does not depend on the dataset once it is built.
std::vector<TGeraPdfPorColaborador::TPessoa> TGeraPdfPorColaborador::Pessoas(const TfrRelatorioEspelhoResumoFolha& tela) {
    std::vector<TPessoa> pessoas;
    const DbRows* dados = nullptr;
    try {
        dados = &tela.Dados().Dataset("Dados");
    } catch (const Error&) {
        return pessoas;  // nothing was loaded
    }
    for (size_t i = 0; i < dados->rows.size(); ++i) {
        TPessoa p;
        p.empresa = InteiroDaLinha(*dados, i, "Codigo_Empresa");
        p.nomeEmpresa = TextoDaLinha(*dados, i, "Nome_Empresa");
        p.codigo = InteiroDaLinha(*dados, i, "Codigo_Colaborador");
        // The builder marks the employees' payrolls 1 and the contributors' services otherwise.
        p.tipo = InteiroDaLinha(*dados, i, "Colaborador") == 1 ? 0 : 1;
        p.nome = TextoDaLinha(*dados, i, "Nome_Colaborador");
        p.cpf = TextoDaLinha(*dados, i, "CPF_COLABORADOR");
        pessoas.push_back(std::move(p));
    }
    return pessoas;
}

void TGeraPdfPorColaborador::Executa() {
    TfrRelatorioEspelhoResumoFolha& t = tela_;
    t.ckResumoDetalhado->SetChecked(true);
    // Taken before anything writes to these edits; limpeza keeps a reference to it, so it must be
    // declared first and outlive it.
    const EstadoTela salvo{t.edCODEMP->Text(),     t.edCODEMP->Descricao(), t.edCODCOLCON->Text(),
                           t.edCODCOLCON->Descricao(), t.edCodAut->Text(),  t.edCodAut->Descricao(),
                           t.cbTipoFolha->ItemIndex()};
    t.Inconsistencias->Clear();

    std::string configurado;
    {
        TKPXF_BASE_DIR_RELMGR diretorio(t.Servico<DbContext>(), &t, false);
        diretorio.pSelectDiretorioEspelhoResumo();
        configurado = diretorio.GetDIRETORIO();
    }
    std::error_code erro;
    if (configurado.empty()) {
        DlgWarOk(&t, kSemDiretorio);
        return;
    }
    // The error_code overload makes an unreadable path count as not a directory instead of
    // throwing.
    if (!fs::is_directory(fs::path(configurado), erro)) {
        DlgWarOk(&t, kDiretorioInvalido);
        return;
    }
    const int tipo = t.getTipoCalculo();
    // The eSocial competence kind takes its competence from edRefPagamento, so edREFFN is checked
    // for the other kinds alone. These early returns come before the screen's run flags are
    // changed.
    if (tipo != ccCompetenciaeSocial && (t.edREFFN->IsEmpty() || !t.edREFFN->ValidaData())) {
        DlgWarOk(&t, "Data inválida!");
        return;
    }
    if (t.edRefPagamento->Enabled() && t.edRefPagamento->IsEmpty()) {
        DlgWarOk(&t, "Data está vazia!");
        if (t.edRefPagamento->CanFocus()) t.edRefPagamento->SetFocus();
        return;
    }
    const int competencia = tipo == ccCompetenciaeSocial ? t.edRefPagamento->GetData_AnoMesBD() : t.edREFFN->GetData_AnoMesBD();

    // Whatever happens from here on, the screen goes back to how the person left it.
    const bool atendido = !t.FProcessoRoboSemDlg;
    // Restores the screen exactly once: Executa calls pRetornaDadosIniciais before its final
    // messages, and the destructor covers an exception on the way. The split option, export name
    // and folder are captured when it is initialised, so that must stay ahead of the assignments
    // that follow it.
    struct Limpeza {
        TfrRelatorioEspelhoResumoFolha& t;
        const EstadoTela& salvo;
        bool atendido, dividir;
        std::string exportacao, pastaDaTarefa;
        TfrStatusProcesso* status = nullptr;
        bool feita = false;
        ~Limpeza() { pRetornaDadosIniciais(); }
        void pRetornaDadosIniciais() {
            if (feita) return;
            feita = true;
            // atendido was stored as the negation of this flag, so negating it again gives back
            // the original value.
            t.FProcessoRoboSemDlg = !atendido;
            t.FPreviaApenasCarregaDao = false;
            t.FDirProcessoRoboSemDlg = pastaDaTarefa;
            t.LembraApelidos(false);
            t.ckDividirArquivos->SetChecked(dividir);
            t.setExportFileName(exportacao);
            // The progress window is destroyed here, so Executa must not use its own status
            // pointer or cancelou after this call.
            if (status != nullptr) {
                status->Finaliza();
                t.DestroyComponent(status);
            }
            t.cbTipoFolha->SetItemIndex(salvo.tipoFolha);
            Volta(*t.edCODEMP, salvo.empresa, salvo.nomeEmpresa);
            Volta(*t.edCODCOLCON, salvo.colaborador, salvo.nomeColaborador);
            Volta(*t.edCodAut, salvo.autonomo, salvo.nomeAutonomo);
        }
    } limpeza{t, salvo, atendido, t.ckDividirArquivos->Checked(), t.ExportFileName(), t.FDirProcessoRoboSemDlg};
    t.FProcessoRoboSemDlg = true;
    t.ckDividirArquivos->SetChecked(false);
    t.LembraApelidos(true);

    // The selection's persons come from a load of the whole selection.
    t.FPreviaApenasCarregaDao = true;
    // The flag is raised for this call alone and lowered again before the exports. The load leaves
    // its rows in the dataset that Pessoas reads next.
    t.spPreviaImpressaoClick(nullptr);
    t.FPreviaApenasCarregaDao = false;
    std::vector<std::string> avisosDaCarga;
    // Copied now because the loop clears the list before each person's export.
    for (int i = 0; i < t.Inconsistencias->Count(); ++i)
        if (t.Inconsistencias->Items(i).tipo != TTipoInconsistencia::Informativo) avisosDaCarga.push_back(t.Inconsistencias->Items(i).texto);
    const std::vector<TPessoa> pessoas = Pessoas(t);

    if (!pessoas.empty() && atendido) {
        limpeza.status = Create<TfrStatusProcesso>(&t);
        limpeza.status->SetCaption(kCaption);
        limpeza.status->SetTexto(0, kGerando);
        limpeza.status->SetMaximo(0, static_cast<int>(pessoas.size()));
        limpeza.status->SetPodeCancelar(true);
        limpeza.status->Inicia();
    }
    TfrStatusProcesso* status = limpeza.status;
    // Without a progress window a run cannot be cancelled. With one, the window is updated before
    // its cancelled state is read, once per person, so an export already started is finished.
    auto cancelou = [&] {
        if (status == nullptr) return false;
        status->Update();
        return status->Cancelado();
    };

    // Several companies: a folder each, unless the run is a task's, which writes into one folder;
    // there the company's code tells apart the files of a person employed by more than one.
    std::set<int> empresas;
    for (const TPessoa& p : pessoas) empresas.insert(p.empresa);
    // With companies 1 and 3, an ordinary run writes into two subfolders, while a service run
    // writes into the base folder with names starting 1_ and 3_. With one company neither applies.
    const bool porEmpresa = empresas.size() > 1 && !t.Host().IsServiceZorel();
    const bool empresaNoNome = empresas.size() > 1 && !porEmpresa;
    const fs::path pastaBase = fs::path(configurado);

    int processados = 0, gravados = 0;
    // Each person's PDF is a run of the report of its own: the files of them all are the run's.
    std::vector<fs::path> escritos;
    bool cancelado = false;
    std::vector<std::string> falhas;
    std::vector<TItemInconsistencia> avisos;
    std::set<int> autonomosDaMatriz;
    const TPessoa* anterior = nullptr;
    const int total = static_cast<int>(pessoas.size());
    // Opened before the loop and finished after it, so that it spans the exports of all persons.
    FileWriteBatch lote;
    for (const TPessoa& p : pessoas) {
        if (cancelou()) {
            cancelado = true;
            break;
        }
        ++processados;
        if (status != nullptr)
            status->SetTexto(0, "Gerando PDF por colaborador, registro " + std::to_string(processados) + " de " + std::to_string(total) +
                                    " aguarde...");
        // Consecutive rows with the same company, code and kind are one person. Rows 1/10, 1/10
        // and 1/11 give two exports but three steps of progress, matching the maximum set from the
        // row count. The pointer stays valid because pessoas is not changed during the loop.
        const bool repetido = anterior != nullptr && anterior->empresa == p.empresa && anterior->codigo == p.codigo &&
                              anterior->tipo == p.tipo;
        anterior = &p;
        if (repetido) {
            if (status != nullptr) status->Incrementa(0);
            continue;
        }
        t.edCODEMP->SetText(std::to_string(p.empresa));
        if (!t.edCODEMP->AtualizaDescricao()) t.edCODEMP->SetDescricao(p.nomeEmpresa);
        bool jaGerado = false;
        if (p.tipo == 0) {
            Coloca(*t.edCODCOLCON, p.codigo, p.nome);
            Coloca(*t.edCodAut, 0, {});
        } else {
            // A contributor pulled in through several branches gets one file.
            if (t.ckPuxaFiliais->Checked()) jaGerado = !autonomosDaMatriz.insert(p.codigo).second;
            Coloca(*t.edCODCOLCON, 0, {});
            Coloca(*t.edCodAut, p.codigo, p.nome);
        }
        // Set again for each person, so every export runs with the payroll kind chosen at the
        // start.
        t.cbTipoFolha->SetItemIndex(salvo.tipoFolha);
        if (!jaGerado) {
            fs::path pasta = pastaBase;
            if (porEmpresa) {
                pasta /= NomeSeguro(std::to_string(p.empresa) + " - " + p.nomeEmpresa);
                // An existing folder is not an error, so the next person of the same company
                // reuses it. A real failure throws, and limpeza restores the screen as the
                // exception leaves.
                fs::create_directory(pasta, erro);
                if (erro) throw Error("não foi possível criar a pasta " + pasta.string() + ": " + erro.message());
            }
            // Emptied so that the warnings read after the export belong to this person alone.
            t.Inconsistencias->Clear();
            t.ckResumoDetalhado->SetChecked(true);
            t.FDirProcessoRoboSemDlg = pasta.string();
            // Folder and name have to be in place before the click, since they change with each
            // person.
            t.setExportFileName(fRetornaNomePorColTer(p, competencia, tipo, empresaNoNome));
            t.spExportaPDF->Click();
            const std::string quem = std::to_string(p.empresa) + "/" + std::to_string(p.codigo) + " - " + p.nome;
            // Collected after every export, even one counted as a failure below, so that files
            // already written stay in the run's list.
            escritos.insert(escritos.end(), t.ArquivosGerados().begin(), t.ArquivosGerados().end());
            // Success needs both a generated file and an empty error list.
            if (!t.ArquivosGerados().empty() && t.FListaErros.empty())
                ++gravados;
            else
                falhas.push_back(quem);
            // Each person's warnings are kept for the end, under his name.
            for (int i = 0; i < t.Inconsistencias->Count(); ++i) {
                TItemInconsistencia item = t.Inconsistencias->Items(i);
                if (item.tipo == TTipoInconsistencia::Informativo) continue;
                item.grupo = quem;
                avisos.push_back(std::move(item));
            }
            // Left on the screen after each export, so at the end they describe the last person
            // exported. The employee code is 0 for a contributor.
            t.FTolve_CodEmp = p.empresa;
            t.FTolve_CodCol = p.tipo == 0 ? p.codigo : 0;
            t.FTolve_Referencia = t.edREFFN->GetData_AnoMesBD();
        }
        if (status != nullptr) status->Incrementa(0);
    }
    // A failure while finishing joins the list of failures, so the screen is still restored and
    // the person still gets the summary.
    try {
        lote.Finish();
    } catch (const std::exception& e) {
        falhas.push_back(e.what());
    }
    if (atendido) t.Inconsistencias_Padrao_Rel->Clear();
    t.Inconsistencias->Clear();
    // The persons' warnings come first, each grouped under its person, followed by those of the
    // initial load, which are added as informative.
    for (TItemInconsistencia& item : avisos) t.Inconsistencias->Add(std::move(item));
    for (const std::string& aviso : avisosDaCarga) t.Inconsistencias->Add_Informativo(aviso);

    // The screen is itself again before anything is told.
    limpeza.pRetornaDadosIniciais();
    // Replaces the last export's list with the files of the whole run.
    t.SetArquivosGerados(std::move(escritos));

    if (t.Inconsistencias->Count() > 0) t.Inconsistencias->Execute();
    const std::string arquivos = std::to_string(gravados) + (gravados == 1 ? " arquivo gerado em " : " arquivos gerados em ") +
                                 pastaBase.string() + ".";
    // Cancelling takes precedence over failures, and failures over success, so one closing message
    // appears. The no-data message is reached when the load gave no persons.
    if (cancelado) {
        DlgInfOk(&t, std::string(kCancelado) + "\n" + arquivos);
    } else if (!falhas.empty()) {
        std::string texto = arquivos + "\nNão foi possível gerar o arquivo de:";
        for (const std::string& f : falhas) texto += "\n" + f;
        DlgWarOk(&t, texto);
    } else if (gravados > 0) {
        DlgInfOk(&t, std::string(kSucesso) + "\n" + arquivos);
    } else if (processados == 0) {
        DlgInfOk(&t, kSemDados);
    }
}

}  // namespace pm
