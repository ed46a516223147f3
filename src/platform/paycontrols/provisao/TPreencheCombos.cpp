#include "platform/paycontrols/provisao/TPreencheCombos.h"

#include <map>

namespace pm {
namespace {

std::string Descricao(const std::map<int, const char*>& textos, int linha) {
    const auto t = textos.find(linha);
    return t == textos.end() ? "Não informado" : t->second;
}

}  // namespace

std::string TPreencheCombos::GetDescTipoDadosProvisao13(int linha) {
    static const std::map<int, const char*> textos{
        {0, "13º salário"}, {1, "Pago"}, {2, "Pago"}, {3, "Pago"}, {4, "Pago"}, {5, "Saldo"}, {6, "1/12 avos"},
        {7, "Acerto"}, {8, "Acerto transf."}, {9, "Acerto transf.emp."}, {10, "Acerto pagto"},
        {11, "Acerto pag.transf."}, {12, "Ac.pag.transf.emp."}, {13, "Baixa de pagto"}, {19, "Acerto tributação"}};
    return Descricao(textos, linha);
}

std::string TPreencheCombos::GetDescTipoDadosProvisaoFer(int linha) {
    static const std::map<int, const char*> textos{
        {0, "Férias"}, {1, "Pago"}, {2, "Pago"}, {3, "Saldo"}, {4, "1/12 avos"}, {5, "Acerto"}, {6, "Acerto transf."},
        {7, "Acerto transf.emp."}, {8, "Acerto pagto"}, {9, "Acerto pag.transf."}, {10, "Ac.pg.transf.emp."},
        {11, "Baixa de pagto"}, {14, "Acerto tributação:"}};
    return Descricao(textos, linha);
}

}  // namespace pm
