#pragma once
#include <functional>
#include <map>
#include <string>

namespace pm {

class DbContext;

// One row a generator wrote to the event log, as it wrote it.
struct TEventoSolicitado {
    int empresa = 0;
    int codigo = 0;  // BDCODIGO
    int tipo = 0;
    std::string chave;
    int colaborador = 0;
    int terceiro = 0;
    int referencia = 0;
    int status = 0;
    int operacao = 0;
    std::string idDemonstrativo;
    int codigoExcluido = 0;
    bool operator==(const TEventoSolicitado&) const = default;
};

// Those who watch the event requests of one connection (a DbContext service): every generator
// tells them each row it writes, in the order it writes them, whether its transaction commits
// later or not.
class TSolicitacoesESocial {
public:
    using Ouvinte = std::function<void(const TEventoSolicitado&)>;

    explicit TSolicitacoesESocial(DbContext&) {}

    // Returns the handle that Deixa takes.
    int Ouve(Ouvinte ouvinte);
    void Deixa(int handle);
    void Avisa(const TEventoSolicitado& evento) const;

private:
    std::map<int, Ouvinte> ouvintes_;
    int proximo_ = 1;
};

}  // namespace pm
