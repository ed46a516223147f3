#include "obligations/monthly/ClassesDCTFWeb.h"

#include <fstream>
#include <vector>

#include "obligations/monthly/TRetornoDCTFWeb.h"
#include "platform/core/TJsonOrdenado.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

struct Codigo {
    const char* texto;
    int id;
};
constexpr Codigo kServicos[] = {{"GERARGUIA31", 1}, {"CONSRECIBO32", 2}, {"CONSDECCOMPLETA33", 3}};
constexpr Codigo kCategorias[] = {{"GERAL_MENSAL", 1}, {"PF_MENSAL", 2}, {"GERAL_13O_SALARIO", 3}, {"PF_13O_SALARIO", 4},
                                  {"RECLAMATORIA_TRABALHISTA", 5}};
constexpr const char* kNomesServico[] = {"", "Guia de pagamento", "Recibo", "Declaração completa"};

template <size_t N>
int Busca(const Codigo (&tabela)[N], const std::string& texto) {
    const std::string maiusculas = ToUpper(texto);
    for (const Codigo& c : tabela) {
        if (maiusculas == c.texto) return c.id;
    }
    return 0;
}

void Mensagem(const TDadoRetornoDCTFWeb& d, const LeituraRetornoRobo::TMensagem& saida) {
    if (!saida) return;
    std::string texto = "Empresa " + std::to_string(d.FEmpresa) + " - Referência " + (d.FAnoMes.size() >= 6 ? d.FAnoMes.substr(4, 2) : "") +
                        "/" + d.FAnoMes.substr(0, 4);
    switch (d.FCodRetorno) {
        case 1:
        case 4: return;
        case 0: texto += " - Erro ao baixar %s"; break;
        case 2: texto += " - Período em andamento - não é possível baixar %s"; break;
        case 3: texto += " - Período sem %s para baixar"; break;
        default:
            if (d.FCodRetorno < 0) return;
            saida(texto + " - " + d.FMsgRetorno);
            return;
    }
    if (d.FTipoServico == 0) return;
    saida(ReplaceAll(texto, "%s", kNomesServico[d.FTipoServico]));
}

// The message and the exit code of the run text file's last two lines; empty when they are not there.
std::string MensagemArquivoTexto(const std::string& caminho) {
    std::ifstream in(caminho);
    std::vector<std::string> linhas;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        linhas.push_back(l);
    }
    while (!linhas.empty() && Trim(linhas.back()).empty()) linhas.pop_back();
    if (linhas.size() < 2) return {};
    const std::string& penultima = linhas[linhas.size() - 2];
    const std::string& ultima = linhas.back();
    const size_t m = penultima.find("MENSAGEM"), e = ultima.find("ExitCode:");
    const std::string mensagem = m == std::string::npos || m + 9 > penultima.size() ? std::string() : penultima.substr(m + 9);
    const std::string codigo = e == std::string::npos || e + 10 > ultima.size() ? std::string() : ultima.substr(e + 10);
    if (mensagem.empty() && codigo.empty()) return {};
    return mensagem + " ExitCode:" + codigo;
}

}  // namespace

int fIdServicoToIDx(const std::string& idServico) { return Busca(kServicos, idServico); }
int fCategoriaToIDx(const std::string& categoria) { return Busca(kCategorias, categoria); }

bool fJsonRetornoOkTratando(const TJsonOrdenado& prJson, TRetornoDCTFWeb& prRetorno, const std::string& prCaminhoArqJson,
                            const LeituraRetornoRobo::TMensagem& prMensagem) {
    bool resultado = false, obteve = false;
    std::string excecao;
    prRetorno.FBaixouGuia = prRetorno.FBaixouRecibo = prRetorno.FBaixouDeclaracao = false;
    for (const auto& [nome, valor] : prJson.Membros()) {
        if (nome == "info") {
            resultado = true;
            for (const TJsonOrdenado& empresa : valor.Elementos()) {
                const TJsonOrdenado* pedidos = empresa.Get("pedidos");
                if (pedidos == nullptr) continue;
                for (const TJsonOrdenado& p : pedidos->Elementos()) {
                    auto d = std::make_unique<TDadoRetornoDCTFWeb>();
                    d->FEmpresa = LeituraRetornoRobo::Inteiro(empresa.Get("codEmpresa"), 0);
                    d->FDocEmpresa = empresa.Text("docEmpresa");
                    d->FTipoServico = fIdServicoToIDx(p.Text("idServico"));
                    d->FSaldoAPagar = LeituraRetornoRobo::Dinheiro(p.Get("saldoAPagar"), "saldoAPagar");
                    d->FCodRetorno = LeituraRetornoRobo::Inteiro(p.Get("codRetorno"), 0);
                    d->FMsgRetorno = p.Text("msgRetorno");
                    const TJsonOrdenado* transmitir = p.Get("deveTransmitir");
                    d->FDeveTransmitir = transmitir != nullptr && transmitir->AsBoolean();
                    const TJsonOrdenado* dados = p.Get("dados");
                    if (dados != nullptr) {
                        d->FCategoria = fCategoriaToIDx(dados->Text("categoria"));
                        d->FAnoMes = dados->Text("anoPA") + dados->Text("mesPA");
                    }
                    if (d->FCodRetorno == 1) {
                        obteve = true;
                        if (d->FTipoServico == 1) prRetorno.FBaixouGuia = true;
                        if (d->FTipoServico == 2) prRetorno.FBaixouRecibo = true;
                        if (d->FTipoServico == 3) prRetorno.FBaixouDeclaracao = true;
                    }
                    Mensagem(*d, prMensagem);
                    const int emp = d->FEmpresa, cat = d->FCategoria, serv = d->FTipoServico;
                    const std::string anoMes = d->FAnoMes;
                    prRetorno.pAddDado(emp, cat, serv, anoMes, std::move(d));
                }
            }
        } else if (nome == "exception" && valor.AsText() != "None") {
            if (!prRetorno.FCaminhoArqExcecoes.empty() && prRetorno.FRetorno == 1) {
                LeituraRetornoRobo::GravaExcecao(prRetorno.FCaminhoArqExcecoes, valor.AsText());
                excecao = "Não foi possível concluir o processo. COD.[" + std::to_string(prRetorno.FRetorno) + "]";
            } else {
                excecao = valor.AsText();
            }
            if (!obteve) resultado = false;
        }
    }
    prRetorno.FException = excecao;
    if (!prCaminhoArqJson.empty() && excecao.empty()) {
        if (const std::string texto = MensagemArquivoTexto(prCaminhoArqJson); !texto.empty()) prRetorno.FException = texto;
    }
    return resultado;
}

}  // namespace pm
