/*
 * Builds the inconsistency item for a CPF's multiple links and the text saying that they changed.
 * The CPF is trimmed first, so one made of blanks counts as missing and the item gets no
 * correction screen.
 */
#include "platform/screens/paycontrols/TDadosInconsOrgMV.h"

#include <memory>

#include "platform/core/Texts.h"
#include "platform/vekcontrols/TInconsistencias_VEK.h"

namespace pm {

TItemInconsistencia TDadosInconsOrgMV::Item(TTipoInconsistencia tipo, std::string texto, const std::string& cpf,
                                            int referencia) {
    TItemInconsistencia item;
    item.tipo = tipo;
    item.texto = std::move(texto);
    // The item and its correction list share this one object, so a change made through either
    // shows in both.
    auto dados = std::make_shared<TDadosInconsOrgMV>(std::string(Trim(cpf)), referencia);
    item.dados = dados;
    // Without a CPF there is nothing to organise: the item only tells.
    if (!dados->FNumCPF.empty()) {
        item.classeCorrecao = kOrganizador;
        item.listaCorrecao.Add(dados);
    }
    return item;
}

std::string TDadosInconsOrgMV::TextoAlterados(const std::string& cpf) {
    return "Os múltiplos vínculos do CPF " + std::string(Trim(cpf)) +
           " foram alterados. Organize novamente para o sistema corrigir os lançamentos.";
}

}  // namespace pm
