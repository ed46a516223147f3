#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/vekcontrols2/TEventoXml.h"
#include "platform/vekcontrols2/TevtPadraoVEK.h"

namespace pm {

// Base of the generators of the employer's table events. For each item of its table that the call
// concerns, it reads from the log the version the government has (sent or accepted) and
// generates: an inclusion when there is none; a change of that version otherwise (with
// FAltPosteriores and a later competence: the version is closed the month before and a new one
// included from the competence); with FDelete, the exclusion of the versions whose items are
// gone. Every event is validated against its schema and recorded, all in one transaction: the
// caller's when given.
class TevtTabelaZorel : public TevtPadraoVEK {
public:
    using TevtPadraoVEK::TevtPadraoVEK;

    bool FDelete = false;          // the item was deleted (in the caller's transaction): exclude its version
    bool FAltPosteriores = false;  // the change holds from the event's competence on
    bool FExportou = false;        // set when at least one event was generated valid
    // Declares only what the log does not hold yet: an item whose latest live version in the log
    // carries the same data is left alone; one whose data changed is declared again, a version
    // still waiting to be sent being withdrawn in favour of the new one.
    bool FSomenteAlterados = false;

    // Generates the events; returns how many were generated valid. `forcarInclusao` sends every
    // item as an inclusion whatever the government has.
    int ExecuteTabela(bool forcarInclusao = false);

protected:
    struct Leiaute {
        int tipo;            // kEvtS1010 ...
        const char* evento;  // "evtTabRubrica": the event element and its schema
        const char* info;    // "infoRubrica"
        const char* ide;     // "ideRubrica"
        const char* dados;   // "dadosRubrica"
        const char* nome;    // "S-1010"
    };
    struct ItemTabela {
        std::string chave;      // what identifies the item in its table (and in the log)
        std::string descricao;  // as a clerk reads it: "rubrica 1 - Salário mensal"
        int iniValid = 0;       // the item's own start (YYYYMM); 0: the event's competence
        std::function<void(TEventoXml::No& dados)> dados;
    };

    virtual const Leiaute& Descritor() const = 0;
    // The items of `empregador`'s table this call concerns, as they are at `competencia`.
    virtual std::vector<ItemTabela> Itens(Transaction& t, const TEmpregadorESocial& empregador, int competencia) = 0;
    // Writes into the ide group the fields that identify the item of key `chave` (its validity follows).
    virtual void Identificacao(TEventoXml::No& ide, const std::string& chave) const = 0;
    // Writes the parts of a key "a:b" into the elements named `campos`, in order.
    static void PartesDaChave(TEventoXml::No& ide, const std::string& chave, std::initializer_list<const char*> campos);
    // Whether the logged item of key `chave` is one this call concerns (for the exclusions).
    virtual bool NoEscopo(const std::string& chave) const;
    // The companies whose employers the call concerns: the company set.
    virtual std::vector<int> Empresas(Transaction& t) const;

private:
    struct Versao {
        int operacao = 0;
        int iniValid = 0;
        int fimValid = 0;
    };
    int GeraEmpregador(Transaction& t, const TEmpregadorESocial& empregador, bool forcarInclusao);
    int Exclui(Transaction& t, const TEmpregadorESocial& empregador, const std::vector<ItemTabela>& itens);
    int Gera(Transaction& t, const TEmpregadorESocial& empregador, const ItemTabela& item, int operacao, Versao ide,
             const Versao* novaValidade, int competencia);
    Versao VersaoEnviada(Transaction& t, int empresa, const std::string& chave) const;
    // With FSomenteAlterados: whether `item` is declared already with its data (nothing to do);
    // when it is not, a version of it that never left is withdrawn.
    bool JaRegistrado(Transaction& t, int empresa, const ItemTabela& item) const;
    int Competencia(Transaction& t, const TEmpregadorESocial& empregador) const;
};

}  // namespace pm
