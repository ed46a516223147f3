/*
 * Runs the net payroll report without a person at the screen. Execute checks its values first,
 * then loads the report form, fills its edits and calls each edit's handler by hand, exports the
 * PDF and, when asked, publishes it. The form itself carries the results back: the files it
 * generated and the inconsistencies it noted decide between success and an error. The order of the
 * filling matters, because the default configuration is applied before the employee, payroll kind
 * and competence are set.
 */
#include "reports/TAutoThreadRelatorioLiquidoFolha.h"

#include "platform/core/EConvertError.h"
#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit_Date_Padrao_VEK.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"
#include "platform/vekcontrols/TScreenUserConfig.h"
#include "platform/veklink/PastaPrograma.h"
#include "platform/veklink/THostContext.h"
#include "reports/TfrRelatorioLiquidoFolha.h"

namespace pm {

namespace {

// "cbTipoDeCalculo" → the item of the report's payroll kinds; the others leave the kind alone.
constexpr int kItemDoTipo[] = {0, 2, 3, 4, 5};

}  // namespace

void TAutoThreadRelatorioLiquidoFolha::Execute() {
    TAutoThreadPushPadrao::Execute();
    const int empresa = GetParametroInteiro("cod_empresa");
    const int referencia = GetParametroInteiro("referencia");
    // The last two digits must be a month, so 202412 passes, while 202413 and 202400 are refused
    // before any form is opened.
    if (referencia < 190001 || referencia % 100 < 1 || referencia % 100 > 12)
        throw EConvertError("\"referencia\": '" + GetParametro("referencia") + "' não é uma referência AAAAMM");
    const std::string tipoTexto(Trim(GetParametro("cbTipoDeCalculo")));
    const int tipo = GetParametroInteiro("cbTipoDeCalculo", -1);
    // Comparing the text with its own digits refuses values such as "2a" or "-1", and an empty
    // text is refused too. After this, tipo is known to be zero or more, which the table lookup
    // further down relies on.
    if (tipoTexto.empty() || OnlyDigits(tipoTexto) != tipoTexto || tipo < 0)
        throw EConvertError("\"cbTipoDeCalculo\": '" + tipoTexto + "' não é um número");
    std::string pasta(Trim(GetParametro("diretorio_rel")));
    if (pasta.empty()) pasta = (PastaPrograma(HostOf(*this)) / "TEMP" / "Tolve").string();

    // The callback tells the form that it runs without dialogs and where to write. The cast of the
    // result gives null both when nothing was loaded and when the form is of another type, and
    // both end in the error below.
    auto* tela = dynamic_cast<TfrRelatorioLiquidoFolha*>(
        TPackages_Padrao_VEK::CarregaFormParamsObj("TfrRelatorioLiquidoFolha", this, {}, [&pasta](TForm& feita) {
            auto& relatorio = dynamic_cast<TfrRelatorioLiquidoFolha&>(feita);
            relatorio.FProcessoRoboSemDlg = true;
            relatorio.FDirProcessoRoboSemDlg = pasta;
        }));
    if (tela == nullptr) throw Error("O relatório líquido da folha não abriu.");
    // Destroys the form and logs the end on each way out from here on, the exceptions thrown below
    // included. It is declared after the null check, so it holds a real form.
    struct Libera {
        TAutoThreadRelatorioLiquidoFolha& tarefa;
        TComponent* tela;
        ~Libera() {
            tarefa.DestroyComponent(tela);
            tarefa.Log("Processo finalizado.");
        }
    } libera{*this, tela};
    Log("Empresa: " + std::to_string(empresa));
    Log("Iniciando o processo de emissão do relatório líquido da folha...");
    Log("Verificando se existe configuração padrão...");
    // The company is tested first, so the configuration is not looked up for a code of zero or
    // less.
    if (empresa <= 0 || !tela->ScreenUserConfig->ExistConfigReport(Db(), empresa)) throw Error(kSemConfiguracaoPadrao);

    tela->edCODEMP->SetText(std::to_string(empresa));
    tela->edCODEMPExit(tela->edCODEMP);
    // what the company's default holds is what the centre prints for it
    tela->spConfigPadraoRel->SetDown(true);
    // Comes before the employee, kind and competence are filled, so that the task's own values
    // hold over what the default may bring.
    tela->spConfigPadraoRelClick(tela->spConfigPadraoRel);
    // every employee: our code edit takes that as no code typed
    tela->edCODCOLCON->SetText("");
    tela->edCODCOLCONExit(tela->edCODCOLCON);
    // Kind 1 selects item 2 and kind 4 selects item 5. A kind of 5 or more is outside the table
    // and leaves the combo as it stands.
    if (tipo < static_cast<int>(std::size(kItemDoTipo))) {
        tela->cbTipoFolha->SetItemIndex(kItemDoTipo[tipo]);
        tela->cbTipoFolhaChange(tela->cbTipoFolha);
    }
    tela->edREFFN->SetData_AnoMesBD(referencia);
    tela->edREFFNExit(tela->edREFFN);

    Log("Gerando relatório(s) para conferência...");
    tela->spExportaPDFClick(tela);
    // No file means failure: the inconsistencies noted by the form become the message, one per
    // line, or a general text when there are none.
    if (tela->ArquivosGerados().empty()) {
        std::string motivo;
        for (const std::string& texto : tela->Inconsistencias_Padrao_Rel->Textos()) motivo += (motivo.empty() ? "" : "\n") + texto;
        throw Error(motivo.empty() ? "O relatório líquido da folha da empresa " + std::to_string(empresa) + " não foi gerado."
                                   : motivo);
    }
    for (const auto& arquivo : tela->ArquivosGerados()) Log("Arquivo salvo em : " + arquivo.string());
    // Spaces and letter case don't matter, so " true " publishes, but another value such as "1"
    // does not.
    if (ToUpper(std::string(Trim(GetParametro("ckPublicaVekReport")))) == "TRUE") {
        tela->spPublicarClick(tela);
        if (tela->Inconsistencias_Padrao_Rel->TemErros())
            throw Error("O relatório líquido da folha não foi publicado: " + tela->Inconsistencias_Padrao_Rel->Textos().front());
    }
}

TParametrosExecucao TAutoThreadRelatorioLiquidoFolha::DeclaraParametros() const {
    TParametrosExecucao p = TAutoThreadPushPadrao::DeclaraParametros();
    p.Adiciona({"cbTipoDeCalculo", TTipoParametro::Inteiro, "Tipo de cálculo do relatório (o número do tipo)", "", {}, true});
    p.Adiciona({"diretorio_rel", TTipoParametro::Pasta, "Pasta onde o relatório é gravado"});
    p.Adiciona({"ckPublicaVekReport", TTipoParametro::Marcacao, "Publica o relatório no portal de relatórios"});
    return p;
}

}  // namespace pm
