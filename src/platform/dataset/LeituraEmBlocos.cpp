#include "platform/dataset/LeituraEmBlocos.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FieldValues.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LeituraAntecipada.h"

#include <QVariant>
#include <algorithm>
#include <climits>
#include <unordered_set>

namespace zuzaz {

namespace fv = fieldvalues;

namespace {

const char *const propriedadeEmBlocos = "zuzaz.leituraEmBlocos";

// The master's rows one block reads (its statement carries as many codes). Firebird 3 checks
// an IN list value by value on every row it reads: for a detail of many rows per master row
// (a month's pay slips, about twenty items each) a block of 25 costs the server fewer
// instructions per row than one of 50 or 200, and is still one trip for 25 rows.
constexpr int CodigosPorBloco = 25;
static_assert(CodigosPorBloco <= db::LeituraAntecipada::TamanhoBloco);

// What a detail read in blocks holds (a child of the detail, gone with it): its own
// read-ahead, not the connection's (which a calculation drives), the form made for the
// detail's statement and other parameter values, and the master's codes of the block read.
class BlocoDoDetalhe : public QObject {
public:
    BlocoDoDetalhe(db::Connection &c, QObject *dono) : QObject(dono), leitura(c), conexao(&c) {}
    db::LeituraAntecipada leitura;
    db::Connection *conexao;
    QString bloco;
    QStringList ordemSemEmpate;
    QString texto;                 // the detail's statement the form was made for
    std::vector<QVariant> outros;  // and its other parameters' values
    bool registrada = false;
    std::unordered_set<int> lidos;
    int fimDoBloco = 0;  // the master's last row (1-based) the last block looked at

    void esquece()
    {
        leitura.limpa();
        lidos.clear();
        registrada = false;
    }
};

BlocoDoDetalhe *blocoDe(const ClientDataSet *ds)
{
    return static_cast<BlocoDoDetalhe *>(ds->property(propriedadeEmBlocos).value<void *>());
}

} // namespace

void esqueceLeituraEmBlocos(const ClientDataSet &detalhe)
{
    if (BlocoDoDetalhe *b = blocoDe(&detalhe))
        b->esquece();
}

bool respostaEmBloco(const ClientDataSet &detalhe, const ClientDataSet *mestre, const QStringList &camposMestre,
                     const QStringList &parametrosDetalhe, db::Connection &conn, const db::ParsedSql &parsed,
                     const std::vector<QVariant> &values, db::QueryResult &resposta)
{
    BlocoDoDetalhe *b = blocoDe(&detalhe);
    if (!b || !mestre || parametrosDetalhe.isEmpty() || b->conexao != &conn)
        return false;
    int p = -1;
    for (int i = 0; i < parsed.parameterNames.size(); ++i)
        if (parsed.parameterNames[i].compare(parametrosDetalhe.first(), Qt::CaseInsensitive) == 0) {
            if (p >= 0)
                return false;
            p = i;
        }
    bool ok = false;
    const qlonglong codigo = p < 0 ? 0 : values[size_t(p)].toLongLong(&ok);
    if (!ok || codigo <= 0 || codigo > INT_MAX)
        return false;
    std::vector<QVariant> outros = values;
    outros.erase(outros.begin() + p);
    if (!b->registrada || b->texto != parsed.sql || b->outros != outros) {
        b->esquece();
        // the block's parameters are the detail's but the first link one, in the same order
        const db::ParsedSql bloco = db::parseNamedParameters(b->bloco);
        QStringList esperados = parsed.parameterNames;
        esperados.removeAt(p);
        if (bloco.parameterNames.size() != esperados.size())
            return false;
        for (int i = 0; i < esperados.size(); ++i)
            if (bloco.parameterNames[i].compare(esperados[i], Qt::CaseInsensitive) != 0)
                return false;
        db::FormaAntecipada forma;
        forma.texto = parsed.sql;
        forma.parametroFuncionario = p;
        forma.outros = outros;
        forma.bloco = bloco.sql;
        forma.ordemSemEmpate = b->ordemSemEmpate;
        forma.tamanhoBloco = CodigosPorBloco;
        try {
            b->leitura.registra(std::move(forma));
        } catch (const db::DbError &) {
            return false;
        }
        b->texto = parsed.sql;
        b->outros = std::move(outros);
        b->registrada = true;
    }
    const int m = int(codigo);
    if (!b->lidos.count(m)) {
        // a block only for a walk going on past the last one (not for a row gone back to)
        if (mestre->recNo() <= b->fimDoBloco)
            return false;
        // the master's rows from the current one on with the same other link values, their
        // codes in the order the walk meets them
        std::vector<const Field *> campos;
        for (const QString &f : camposMestre)
            campos.push_back(mestre->findField(f));
        if (campos.empty() || !campos[0])
            return false;
        QVariantList atuais;
        for (const Field *f : campos)
            atuais << (f ? f->value() : QVariant());
        std::vector<int> codigos{m};
        std::unordered_set<int> vistos{m};
        const int linhas = mestre->fetchedCount();
        int row = std::max(mestre->recNo(), 1);
        for (; row < linhas && codigos.size() < size_t(CodigosPorBloco); ++row)
            mestre->withRow(row, [&] {
                for (size_t i = 1; i < campos.size(); ++i)
                    if (!campos[i] || fv::compareNullsFirst(campos[i]->value(), atuais[qsizetype(i)],
                                                            campos[i]->dataType(), false) != 0)
                        return;
                bool numero = false;
                const qlonglong c = campos[0]->value().toLongLong(&numero);
                if (numero && c > 0 && c <= INT_MAX && vistos.insert(int(c)).second)
                    codigos.push_back(int(c));
            });
        b->lidos.clear();
        b->fimDoBloco = row;  // the rows up to this one (1-based) were looked at
        try {
            b->leitura.antecipa(codigos);
        } catch (const db::DbError &e) {
            if (e.conexaoPerdida())
                throw;
            return false;
        }
        b->lidos.insert(codigos.begin(), codigos.end());
    }
    b->leitura.calculando(m);
    std::optional<db::QueryResult> r = b->leitura.atende(parsed.sql, values);
    // given once: a row met again reads what the database holds then
    b->leitura.encerra(m);
    if (!r)
        return false;
    resposta = std::move(*r);
    return true;
}

void setLeituraEmBlocos(ClientDataSet &detalhe, const QString &blocoSql, const QStringList &ordemSemEmpate)
{
    delete blocoDe(&detalhe);
    detalhe.setProperty(propriedadeEmBlocos, QVariant());
    if (blocoSql.trimmed().isEmpty() || !detalhe.connection())
        return;
    auto *b = new BlocoDoDetalhe(*detalhe.connection(), &detalhe);
    b->bloco = blocoSql;
    b->ordemSemEmpate = ordemSemEmpate;
    detalhe.setProperty(propriedadeEmBlocos, QVariant::fromValue<void *>(b));
}

} // namespace zuzaz
