#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pm {

// A JSON value that keeps an object's members in their order, repeated names included, as the
// browser robot's answers need (one "info" per guide). Numbers keep their text; reading one as
// an integer is explicit. Parse throws EConvertError with the line and column of the fault.
class TJsonOrdenado {
public:
    enum class Tipo { Nulo, Booleano, Numero, Texto, Lista, Objeto };
    using Membro = std::pair<std::string, TJsonOrdenado>;

    TJsonOrdenado() = default;
    static TJsonOrdenado Objeto() { return TJsonOrdenado(Tipo::Objeto); }
    static TJsonOrdenado Lista() { return TJsonOrdenado(Tipo::Lista); }
    static TJsonOrdenado Texto(std::string texto);
    static TJsonOrdenado Booleano(bool valor);
    static TJsonOrdenado Numero(int64_t valor);
    static TJsonOrdenado Parse(std::string_view texto);

    Tipo GetTipo() const { return tipo_; }
    bool IsObjeto() const { return tipo_ == Tipo::Objeto; }

    // Object: appends a member (a repeated name is kept as another member).
    TJsonOrdenado& Add(std::string nome, TJsonOrdenado valor);
    // Array: appends an element.
    TJsonOrdenado& Add(TJsonOrdenado valor);
    const std::vector<Membro>& Membros() const { return membros_; }
    const std::vector<TJsonOrdenado>& Elementos() const { return elementos_; }
    // The first member of that name; nullptr when there is none or this is not an object.
    const TJsonOrdenado* Get(std::string_view nome) const;

    // A text's content; a number's or boolean's text as written; empty for null, arrays and objects.
    std::string AsText() const;
    bool AsBoolean() const { return tipo_ == Tipo::Booleano && texto_ == "true"; }
    // The member's text, empty when it is missing.
    std::string Text(std::string_view nome) const;

    // Compact JSON, members in their order.
    std::string Dump() const;

private:
    explicit TJsonOrdenado(Tipo tipo) : tipo_(tipo) {}
    void DumpTo(std::string& saida) const;
    friend class LeitorJsonOrdenado;

    Tipo tipo_ = Tipo::Nulo;
    std::string texto_;
    std::vector<Membro> membros_;
    std::vector<TJsonOrdenado> elementos_;
};

}  // namespace pm
