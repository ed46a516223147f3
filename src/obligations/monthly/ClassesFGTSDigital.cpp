#include "obligations/monthly/ClassesFGTSDigital.h"

#include "obligations/monthly/TRetornoFGTSDigital.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/core/Texts.h"

namespace pm {

bool fJsonRetornoOkTratando(const TJsonOrdenado& prJson, TRetornoFGTSDigital& prRetorno, const LeituraRetornoRobo::TMensagem& prMensagem) {
    bool resultado = false, obteve = false;
    std::string excecao;
    int ultimoCodigo = 0;
    for (const auto& [nome, valor] : prJson.Membros()) {
        if (nome == "info") {
            resultado = true;
            auto dado = std::make_unique<TDadoRetornoFGTSDigital>();
            dado->FCodEmpresa = LeituraRetornoRobo::Inteiro(valor.Get("codEmpresa"), 0);
            dado->FDocEmpresa = valor.Text("docEmpresa");
            dado->FCodColaborador = LeituraRetornoRobo::Inteiro(valor.Get("codColab"), 0);
            dado->FCPFColaborador = valor.Text("docColab");
            dado->FTotalGuia = LeituraRetornoRobo::Dinheiro(valor.Get("totalGuia"), "totalGuia");
            dado->FCodRetorno = LeituraRetornoRobo::Inteiro(valor.Get("codRetorno"), 1);
            dado->FCaminhoDonwnload = valor.Text("caminhoDownload");
            dado->FDescricaoRetorno = valor.Text("msgRetorno");
            dado->FTipoRetorno = LeituraRetornoRobo::Inteiro(valor.Get("tipoRetorno"), 2);
            ultimoCodigo = dado->FCodRetorno;
            if (dado->FCodRetorno == 0) obteve = true;
            if (prMensagem) {
                std::string texto = "Empresa " + std::to_string(dado->FCodEmpresa) + " - CPF " + dado->FCPFColaborador;
                if (dado->FTipoRetorno != 0) texto += dado->FDescricaoRetorno;
                prMensagem(ReplaceAll(texto, "%s", "Guia do FGTS Digital"));
            }
            const int empresa = dado->FCodEmpresa, colaborador = dado->FCodColaborador;
            const std::string doc = dado->FDocEmpresa, cpf = dado->FCPFColaborador;
            prRetorno.pAddDado(empresa, doc, colaborador, cpf, std::move(dado));
        } else if (nome == "exception" && valor.AsText() != "None") {
            if (!prRetorno.FCaminhoArqExcecoes.empty() && ultimoCodigo == 1)
                LeituraRetornoRobo::GravaExcecao(prRetorno.FCaminhoArqExcecoes, valor.AsText());
            excecao = valor.AsText();
            if (!obteve) resultado = false;
        }
    }
    prRetorno.FException = excecao;
    return resultado;
}

}  // namespace pm
