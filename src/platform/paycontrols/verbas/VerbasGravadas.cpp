#include "platform/paycontrols/verbas/VerbasGravadas.h"

#include "platform/dao/TDAOFactory.h"

namespace pm {

TVerbasCalc VerbasGravadas(TDAOFactory& cursor, const char* referencia, const char* referenciaAuxiliar, const char* valor) {
    std::vector<TVerbaCalc> verbas;
    const auto numero = [&cursor](const char* coluna) {
        return cursor.FN(coluna).IsNull() ? Currency() : cursor.FN(coluna).AsCurrency();
    };
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        TVerbaCalc v;
        v.codigo = cursor.FN("BDCODVER").AsInteger();
        v.descricao = cursor.FN("BDDESCVER").AsString();
        v.classificacao = cursor.FN("BDCLAVER").AsString();
        v.tipo = static_cast<TTipoCodVerba>(cursor.FN("BDTIPOCODVER").AsInteger());
        v.ordem = cursor.FN("BDORDEMVER").IsNull() ? 0 : cursor.FN("BDORDEMVER").AsInteger();
        v.referencia = numero(referencia);
        v.referenciaAuxiliar = numero(referenciaAuxiliar);
        v.valor = numero(valor);
        verbas.push_back(std::move(v));
    }
    return TVerbasCalc(std::move(verbas));
}

}  // namespace pm
