#include "ImportaTerceiros.h"

#include "ParametrosConsole.h"
#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/office/Dbf.h"
#include "platform/office/Spreadsheet.h"
#include "platform/textfile/TextFile.h"
#include "platform/textfile/TextoVerificado.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

QVariant dinheiro(const Currency &c) { return QVariant::fromValue(c); }

QSet<QString> chaves(db::Connection &con, const QString &sql, const std::vector<QVariant> &p = {})
{
    QSet<QString> s;
    for (const db::Row &r : con.execute(sql, p).rows) {
        QStringList partes;
        for (const QVariant &v : r)
            partes << v.toString().trimmed();
        s.insert(partes.join(QLatin1Char('|')));
    }
    return s;
}

} // namespace

QString GravaMes(const QString &texto, const QDate &hoje)
{
    static const QStringList meses = {S("JAN"), S("FEV"), S("MAR"), S("ABR"), S("MAI"), S("JUN"),
                                      S("JUL"), S("AGO"), S("SET"), S("OUT"), S("NOV"), S("DEZ")};
    const int i = meses.indexOf(columns(texto, 1, 3));
    if (i < 0)
        return QString();
    const QString mes = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    if (importacao::digitos(columns(texto, 5, 8), 4))
        return mes + columns(texto, 5, 8);
    const QString aa = columns(texto, 5, 6);
    if (!importacao::digitos(aa, 2))
        return QString();
    // Two digits: the century that puts the month nearest before today.
    const auto d = importacao::dataAnoCurto(1, i + 1, aa.toInt(), hoje);
    return d ? mes + QString::number(d->year()) : QString();
}

namespace {

// A label test: the text at the label's column with the label's length.
bool rotulo(const QString &linha, int coluna, const char *texto)
{
    const QString r = QString::fromUtf8(texto);
    return fixedField(linha, coluna, int(r.size())) == r;
}

QString soDigitos(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}

QString zeros(const QString &t, int largura) { return t.trimmed().rightJustified(largura, QLatin1Char('0')); }

// "dd/mm/" + "yy" of the former system's dates (importacao::dataAnoCurto).
std::optional<QDate> dataCurta(const QString &ddmm, const QString &aa, const QDate &hoje)
{
    const QString t = ddmm + aa;
    if (t.size() != 8 || t[2] != QLatin1Char('/') || t[5] != QLatin1Char('/'))
        return std::nullopt;
    return importacao::dataAnoCurto(t, hoje);
}

} // namespace

ResultadoImportador ImportaCadastroRelatorio(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    QSet<QString> setores, cargos, cartoes;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM SETORES WHERE EMPRESA = ?"), {empresa}).rows)
        setores.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM CARGOSSALARIOS WHERE EMPRESA = ?"), {empresa}).rows)
        cargos.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CARTAO FROM FUNCIONARIOS WHERE EMP = ? AND CARTAO IS NOT NULL"), {empresa}).rows)
        cartoes.insert(row[0].toString());

    struct Empregado {
        int linha = 0;
        bool recusado = false;
        QDate nascimento, admissao;
        int linhaAdmissao = 0;
        std::vector<std::pair<QString, QVariant>> campos;
        void poe(const char *c, const QVariant &v) { campos.emplace_back(QString::fromLatin1(c), v); }
    };
    std::vector<Empregado> novos;
    std::optional<Empregado> atual;
    QHash<QString, int> vistos;
    auto recusa = [&](int n, const QString &motivo) {
        r.recusa(QString(), n, motivo);
        if (atual)
            atual->recusado = true;
    };
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (!importacao::textoLimpo(l)) {
            recusa(n, S("caractere de controle na linha"));
            continue;
        }
        if (rotulo(l, 2, "Registro")) {
            if (atual)
                recusa(atual->linha, S("funcionário sem a linha \"Local\" que o encerra"));
            atual = Empregado{};
            atual->linha = n;
            const QString reg = columns(l, 18, 26).trimmed();
            const QString cartao = soDigitos(columns(l, 18, 30));
            bool ok = false;
            const qlonglong numero = cartao.toLongLong(&ok);
            if (reg.isEmpty() || !ok || numero > 2147483647LL)
                recusa(n, S("registro \"%1\" não é um número").arg(columns(l, 18, 30).trimmed()));
            else if (vistos.contains(cartao))
                recusa(n, S("registro %1 repetido (linha %2)").arg(reg).arg(vistos.value(cartao)));
            vistos.insert(cartao, n);
            atual->poe("EMAIL", reg);
            atual->poe("CARTAO", int(numero));
        }
        if (!atual)
            continue;  // lines before the first employee: the report's heading
        if (rotulo(l, 2, "Nome")) {
            const QString nome = columns(l, 18, 59).trimmed();
            const QString estranho = importacao::caractereEstranhoEmNome(nome);
            if (nome.isEmpty())
                recusa(n, S("nome vazio"));
            else if (!estranho.isEmpty())
                recusa(n, importacao::motivoNomeEstranho("nome", nome, estranho));
            atual->poe("NOME", nome);
        }
        if (rotulo(l, 61, "Data Nasc")) {
            const auto d = dataCurta(columns(l, 72, 77), columns(l, 78, 79), hoje);
            if (!d)
                recusa(n, S("data de nascimento \"%1\" inválida").arg(columns(l, 72, 79)));
            else
                atual->nascimento = *d;
            atual->poe("DNASCTO", d ? QVariant(*d) : QVariant());
        }
        if (rotulo(l, 2, "Endereco"))
            atual->poe("ENDERECO", columns(l, 18, 65).trimmed());
        if (rotulo(l, 67, "Cep"))
            atual->poe("NUMCEP", columns(l, 72, 79).trimmed());
        if (rotulo(l, 2, "Pis/Pasep")) {
            const QString pis = columns(l, 18, 28).trimmed();
            if (!pis.isEmpty() && (!importacao::digitos(pis, 11) || !ValidaPIS(pis)))
                recusa(n, TextoDigitoInvalido(S("PIS"), pis));
            atual->poe("PIS", pis);
        }
        if (rotulo(l, 35, "Cpf")) {
            const QString cpf = columns(l, 40, 42) + columns(l, 44, 46) + columns(l, 48, 50) + columns(l, 52, 53);
            if (!cpf.trimmed().isEmpty() && (!importacao::digitos(cpf, 11) || !DigitoCPF(cpf, DocumentoCPF)))
                recusa(n, TextoDigitoInvalido(S("CPF"), cpf));
            atual->poe("CPF", cpf.trimmed());
        }
        if (rotulo(l, 60, "Local Trab")) {
            const QString setor = zeros(columns(l, 72, 73), 9);
            if (!setores.contains(setor))
                recusa(n, S("setor %1 não cadastrado").arg(setor));
            atual->poe("SETOR", setor);
        }
        if (rotulo(l, 2, "Estado Civil") && columns(l, 18, 18) != QLatin1String(" ")) {
            const QString ec = columns(l, 18, 18);
            if (!importacao::digitos(ec, 1))
                recusa(n, S("estado civil \"%1\" não é um dígito").arg(ec));
            atual->poe("ESTCIV", ec.toInt());
        }
        if (rotulo(l, 2, "Sexo") && columns(l, 40, 40) == QLatin1String("F"))
            atual->poe("SEXO", 1);
        if (rotulo(l, 61, "Instrucao"))
            atual->poe("GRAU", zeros(columns(l, 72, 73), 2));
        if (rotulo(l, 25, "Nacionalidade"))
            atual->poe("NACIONALIDADE", columns(l, 40, 41).trimmed());
        if (rotulo(l, 2, "Cargo")) {
            const QString cargo = zeros(columns(l, 18, 20), 5);
            if (!cargos.contains(cargo))
                recusa(n, S("função %1 não cadastrada").arg(cargo));
            atual->poe("FUNCAO", cargo);
        }
        if (rotulo(l, 25, "Depen.Sal.Fam") && importacao::digitos(columns(l, 40, 40), 1))
            atual->poe("DEPSF", columns(l, 40, 40).toInt());
        if (rotulo(l, 55, "Depen.Imp.Renda") && importacao::digitos(columns(l, 72, 72), 1))
            atual->poe("DEPIR", columns(l, 72, 72).toInt());
        if (rotulo(l, 2, "Data Admissao")) {
            const auto d = dataCurta(columns(l, 18, 23), columns(l, 24, 25), hoje);
            if (!d) {
                recusa(n, S("data de admissão \"%1\" inválida").arg(columns(l, 18, 25)));
            } else {
                atual->admissao = *d;
                atual->linhaAdmissao = n;
            }
            atual->poe("ADMISSAO", d ? QVariant(*d) : QVariant());
        }
        if (rotulo(l, 30, "Carteira"))
            atual->poe("CTPS", columns(l, 40, 45).trimmed());
        if (rotulo(l, 65, "Serie"))
            atual->poe("SERIE", columns(l, 72, 76).trimmed());
        if (rotulo(l, 35, "CBO"))
            atual->poe("CBOSEFIP", columns(l, 40, 44).trimmed());
        if (rotulo(l, 2, "Local")) {
            // A report prints these for every employee: one missing tells of a line
            // broken inside a field (its label moved off its column).
            for (const char *exigido : {"NOME", "DNASCTO", "ADMISSAO"}) {
                bool tem = false;
                for (const auto &c : atual->campos)
                    tem = tem || c.first == QLatin1String(exigido);
                if (!tem)
                    recusa(atual->linha, S("funcionário sem %1 (linha quebrada ou rótulo fora da coluna?)").arg(QLatin1String(exigido)));
            }
            const QString semSentido = importacao::datasSemSentido(atual->nascimento, atual->admissao, hoje);
            if (!semSentido.isEmpty())
                recusa(atual->linhaAdmissao ? atual->linhaAdmissao : atual->linha, semSentido);
            if (!atual->recusado)
                novos.push_back(*atual);
            atual.reset();
        }
    }
    if (atual)
        recusa(atual->linha, S("funcionário sem a linha \"Local\" que o encerra"));
    if (!r.gravou())
        return r;

    db::TransactionScope tr(con);
    int codigo = con.execute(S("SELECT COALESCE(MAX(CODIGO), 0) FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows[0][0].toInt();
    for (const Empregado &e : novos) {
        const QString cartao = e.campos[1].second.toString();
        if (cartoes.contains(cartao)) {
            ++r.repetidas;
            continue;
        }
        QStringList colunas{S("CODIGO"), S("EMP")}, marcas{S("?"), S("?")};
        std::vector<QVariant> valores{++codigo, empresa};
        // A label printed twice keeps its last value.
        std::map<QString, QVariant> ultimo;
        for (const auto &[c, v] : e.campos)
            ultimo[c] = v;
        for (const auto &[c, v] : ultimo) {
            colunas << c;
            marcas << S("?");
            valores.push_back(v);
        }
        con.execute(S("INSERT INTO FUNCIONARIOS (%1) VALUES (%2)").arg(colunas.join(S(", ")), marcas.join(S(", "))), valores);
        ++r.incluidas[S("FUNCIONARIOS")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaFichasRelatorio(db::Connection &con, const ArquivoTexto &arquivo, int empresa)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    struct Func {
        int codigo;
        QString setor;
    };
    QHash<QString, Func> porRegistro;
    for (const db::Row &row : con.execute(S("SELECT EMAIL, CODIGO, SETOR FROM FUNCIONARIOS WHERE EMP = ? AND EMAIL IS NOT NULL"),
                                          {empresa})
                                  .rows)
        porRegistro.insert(row[0].toString().trimmed(), Func{row[1].toInt(), row[2].toString()});
    struct Item {
        int linha, matfun, numero;
        QString setor, mesAno, codigo, descricao;
        Currency valrem, valdes;
        bool desconto;
    };
    std::vector<Item> itens;
    std::optional<Func> segurado;
    const QStringList &L = lido.linhas;
    auto valor = [](QString t, int pontoRel) -> std::optional<Currency> {
        // A "." at the thousands place is cut; the rest is a number with decimal comma.
        if (t.size() > pontoRel && t[pontoRel] == QLatin1Char('.'))
            t.remove(pontoRel, 1);
        return Currency::parseBrazilian(t.trimmed());
    };
    auto item = [&](const QString &l, int n, const QString &mes) {
        const QString c17 = columns(l, 17, 17);
        if (l.size() < 15 || c17.isEmpty() || c17[0] < QLatin1Char('0') || c17[0] > QLatin1Char('9'))
            return;
        if (!segurado) {
            r.recusa(QString(), n, S("item sem segurado: falta a linha SEGURADO do funcionário ou o cadastro não foi importado"));
            return;
        }
        const QString codigo = columns(l, 16, 16) == QLatin1String(":") ? S("0") : columns(l, 15, 17).trimmed();
        const auto numero = importacao::inteiro(codigo);
        if (!numero) {
            r.recusa(QString(), n, S("código \"%1\" não é um número").arg(codigo));
            return;
        }
        Item it{n, segurado->codigo, *numero, segurado->setor, mes, QStringLiteral("%1").arg(*numero, 3, 10, QLatin1Char('0')),
                columns(l, 19, 48).trimmed(), Currency(), Currency(), false};
        if (columns(l, 75, 75) == QLatin1String(",")) {
            const auto v = valor(columns(l, 68, 77), 3);
            if (!v) {
                r.recusa(QString(), n, S("provento \"%1\" não é um valor").arg(columns(l, 68, 77).trimmed()));
                return;
            }
            it.valrem = *v;
        }
        if (columns(l, 57, 57) == QLatin1String(",")) {
            const auto v = valor(columns(l, 50, 59), 3);
            if (!v) {
                r.recusa(QString(), n, S("desconto \"%1\" não é um valor").arg(columns(l, 50, 59).trimmed()));
                return;
            }
            it.valdes = *v;
            it.desconto = true;
        }
        itens.push_back(it);
    };
    for (int i = 0; i < L.size();) {
        const QString &l = L[i];
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), i + 1, S("caractere de controle na linha"));
            ++i;
            continue;
        }
        if (columns(l, 1, 8) == QLatin1String("SEGURADO")) {
            const QString reg = columns(l, 16, 24).trimmed();
            if (porRegistro.contains(reg))
                segurado = porRegistro.value(reg);
            else {
                segurado.reset();
                r.recusa(QString(), i + 1, S("segurado %1 não encontrado: importe o cadastro antes").arg(reg));
            }
        }
        const QString mes = GravaMes(columns(l, 1, 8));
        if (mes.size() != 6) {
            ++i;
            continue;
        }
        // The month line and the lines after it that begin with six blanks, 51 at most;
        // the line that ends the block is passed over.
        int k = 0;
        do {
            item(L[i], i + 1, mes);
            ++k;
            ++i;
        } while (i < L.size() && L[i].startsWith(S("      ")) && k < 51);
        ++i;
    }
    if (!r.gravou())
        return r;

    db::TransactionScope tr(con);
    for (const Item &it : itens) {
        const db::QueryResult tem = con.execute(S("SELECT TIPORDE, VALREM, VALDES FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? "
                                                  "AND MESANO = ? AND CODRDE = ? AND TIPORDE IN (0, 4)"),
                                                {it.matfun, empresa, it.mesAno, it.codigo});
        // Already here: the same item with the same amounts (imported before, or this
        // system's own calculation of it).
        bool igual = false;
        bool calculado = false;
        for (const db::Row &row : tem.rows) {
            if (Currency::fromVariant(row[1]).value_or(Currency()) == it.valrem
                && Currency::fromVariant(row[2]).value_or(Currency()) == it.valdes)
                igual = true;
            if (row[0].toInt() == 0)
                calculado = true;
        }
        if (igual || tem.rows.size() >= 2) {
            ++r.repetidas;
            continue;
        }
        con.execute(S("INSERT INTO RDEGERAL (STATUS, MATFUN, CODRDE, MESANO, EMPRESA, TIPORDE, VALREM, VALDES, VALOR, CODSET) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {it.numero, it.matfun, it.codigo, it.mesAno, empresa, calculado ? 4 : 0, QVariant::fromValue(it.valrem),
                     QVariant::fromValue(it.valdes), QVariant::fromValue(it.valrem + it.valdes), it.setor});
        ++r.incluidas[S("RDEGERAL")];
        // The catalogue learns the code once (by COD_TERCEIRO); a code already ours is left.
        if (con.execute(S("SELECT FIRST 1 1 FROM TABREMDESC WHERE EMPRESA = ? AND (COD_TERCEIRO = ? OR CODIGO = ?)"),
                        {empresa, it.numero, it.codigo})
                .rows.empty()) {
            con.execute(S("INSERT INTO TABREMDESC (CODIGO, EMPRESA, DESCRICAO, COD_TERCEIRO, TIPO) VALUES (?, ?, ?, ?, ?)"),
                        {it.codigo, empresa, it.descricao.left(40), it.numero, it.desconto ? 1 : 0});
            ++r.incluidas[S("TABREMDESC")];
        }
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaCargosFicha2015(db::Connection &con, const ArquivoTexto &arquivo, int empresa, int tabela)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    struct Func {
        int codigo;
        QString funcao;
    };
    QHash<qint64, Func> porCartao;
    for (const db::Row &row : con.execute(S("SELECT CARTAO, CODIGO, FUNCAO FROM FUNCIONARIOS WHERE EMP = ? AND CARTAO IS NOT NULL"),
                                          {empresa})
                                  .rows)
        porCartao.insert(row[0].toLongLong(), Func{row[1].toInt(), row[2].toString().trimmed()});
    struct Troca {
        int matfun;
        QString funcaoAtual, cargo;  // the job's name
    };
    std::vector<Troca> trocas;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (columns(l, 1, 12) != QLatin1String("01.MATRICULA"))
            continue;
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        bool ok = false;
        const qint64 cartao = soDigitos(columns(l, 19, 30)).toLongLong(&ok);
        if (!ok || !porCartao.contains(cartao)) {
            r.recusa(QString(), n, S("matrícula \"%1\" não cadastrada").arg(columns(l, 19, 30).trimmed()));
            continue;
        }
        if (columns(l, 91, 106) != QLatin1String("03.CARGO OCUPADO"))
            continue;
        const QString cargo = columns(l, 110, 149).trimmed();
        if (cargo.isEmpty()) {
            r.recusa(QString(), n, S("cargo sem nome"));
            continue;
        }
        const Func &f = porCartao[cartao];
        trocas.push_back(Troca{f.codigo, f.funcao, cargo});
    }
    if (!r.gravou())
        return r;
    QHash<QString, QString> porNome;
    QSet<QString> codigos;
    // The first job of a name (by code) when the company has two of it.
    for (const db::Row &row : con.execute(S("SELECT CODIGO, NOMECARGO FROM CARGOSSALARIOS WHERE EMPRESA = ? ORDER BY CODIGO"), {empresa}).rows) {
        const QString nome = row[1].toString().trimmed();
        if (!porNome.contains(nome))
            porNome.insert(nome, row[0].toString().trimmed());
        codigos.insert(row[0].toString().trimmed());
    }
    db::TransactionScope tr(con);
    int n = int(con.execute(S("SELECT COUNT(*) FROM CARGOSSALARIOS WHERE EMPRESA = ?"), {empresa}).rows[0][0].toInt());
    for (const Troca &t : trocas) {
        QString codigo = porNome.value(t.cargo);
        if (codigo.isEmpty()) {
            do
                codigo = S("99%1").arg(++n, 3, 10, QLatin1Char('0'));
            while (codigos.contains(codigo));
            if (codigo.size() > 5) {
                // the scope rolls back what this pass wrote
                r.erro = S("Não há mais códigos livres no grupo 99 para o cargo %1.").arg(t.cargo);
                r.incluidas.clear();
                r.alteradas.clear();
                return r;
            }
            con.execute(S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO) VALUES (?, ?, ?, '99', ?)"),
                        {codigo, empresa, tabela, t.cargo});
            porNome.insert(t.cargo, codigo);
            codigos.insert(codigo);
            ++r.incluidas[S("CARGOSSALARIOS")];
        }
        if (codigo == t.funcaoAtual) {
            ++r.repetidas;
            continue;
        }
        con.execute(S("UPDATE FUNCIONARIOS SET FUNCAO = ? WHERE EMP = ? AND CODIGO = ?"), {codigo, empresa, t.matfun});
        ++r.alteradas[S("FUNCIONARIOS")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaCidadesIBGE(db::Connection &con, const ArquivoTexto &arquivo)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    struct Cidade {
        QString codigo, uf, nome;
    };
    QList<Cidade> cidades;
    QHash<QString, int> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (l.trimmed().isEmpty())
            continue;
        const QString uf = columns(l, 3, 4);
        const QString codigo = columns(l, 8, 14);
        QString nome = l.mid(17, 50);
        nome.chop(1);
        nome = nome.trimmed();
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        if (!importacao::ufsIbge().contains(uf)) {
            r.recusa(QString(), n, S("UF \"%1\" desconhecida").arg(uf));
            continue;
        }
        if (!importacao::digitos(codigo, 7)) {
            r.recusa(QString(), n, S("código \"%1\" não tem 7 dígitos").arg(codigo));
            continue;
        }
        if (!codigo.startsWith(importacao::ufsIbge().value(uf))) {
            r.recusa(QString(), n, S("código %1 não é de %2").arg(codigo, uf));
            continue;
        }
        if (nome.isEmpty()) {
            r.recusa(QString(), n, S("cidade sem nome"));
            continue;
        }
        if (vistos.contains(codigo)) {
            r.recusa(QString(), n, S("código %1 repetido (linha %2)").arg(codigo).arg(vistos.value(codigo)));
            continue;
        }
        vistos.insert(codigo, n);
        cidades << Cidade{codigo, uf, nome};
    }
    if (!r.gravou())
        return r;
    const QSet<QString> existentes = chaves(con, S("SELECT CODIGO FROM CIDADES_IBGE"));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES (?, ?, ?)"));
    for (const Cidade &c : cidades) {
        if (existentes.contains(c.codigo)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({c.codigo, c.uf, c.nome});
        ++r.incluidas[S("CIDADES_IBGE")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaOcupacoesDIRF(db::Connection &con, const ArquivoTexto &arquivo)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    QList<std::pair<QString, QString>> ocupacoes;
    QHash<QString, int> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (l.trimmed().isEmpty())
            continue;
        const QString codigo = columns(l, 1, 3);
        const QString descricao = columns(l, 5, 154).trimmed();
        if (!importacao::textoLimpo(l))
            r.recusa(QString(), n, S("caractere de controle na linha"));
        else if (!importacao::digitos(codigo, 3))
            r.recusa(QString(), n, S("código \"%1\" não tem 3 dígitos").arg(codigo));
        else if (descricao.isEmpty())
            r.recusa(QString(), n, S("ocupação sem descrição"));
        else if (vistos.contains(codigo))
            r.recusa(QString(), n, S("código %1 repetido (linha %2)").arg(codigo).arg(vistos.value(codigo)));
        else {
            vistos.insert(codigo, n);
            ocupacoes << std::pair{codigo, descricao};
        }
    }
    if (!r.gravou())
        return r;
    const QSet<QString> existentes = chaves(con, S("SELECT COD_OCUPACAO FROM DIRF_OCUPACAO"));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO DIRF_OCUPACAO (COD_OCUPACAO, DESCRICAO) VALUES (?, ?)"));
    for (const auto &[codigo, descricao] : ocupacoes) {
        if (existentes.contains(codigo)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({codigo, descricao});
        ++r.incluidas[S("DIRF_OCUPACAO")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaFaixasCep(db::Connection &con, const QString &planilha, const QString &acimaDe)
{
    ResultadoImportador r;
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok) {
        r.erro = lido.error;
        return r;
    }
    struct Cep {
        QString cep, nome, uf;
    };
    std::vector<Cep> ceps;
    for (int i = 0; i < lido.sheet.rowCount(); ++i) {
        const int n = i + 1;
        QString cep = lido.sheet.at(i, 0).text.trimmed();
        // A prefix typed as a number lost its leading zeros in the sheet.
        if (lido.sheet.at(i, 0).kind == office::CellKind::Number && importacao::digitos(cep, cep.size()) && cep.size() < 5)
            cep = cep.rightJustified(5, QLatin1Char('0'));
        const QString nome = lido.sheet.at(i, 1).text.trimmed();
        const QString uf = lido.sheet.at(i, 2).text.trimmed();
        if (cep.isEmpty() && nome.isEmpty() && uf.isEmpty())
            continue;
        if (!importacao::digitos(cep, 5))
            r.recusa(QString(), n, S("CEP \"%1\" não tem 5 dígitos").arg(cep));
        else if (nome.isEmpty() || nome.size() > 80 || !importacao::textoLimpo(nome))
            r.recusa(QString(), n, S("cidade \"%1\" vazia, longa demais ou com caractere de controle").arg(nome));
        else if (!importacao::ufsIbge().contains(uf))
            r.recusa(QString(), n, S("UF \"%1\" desconhecida").arg(uf));
        else if (cep > acimaDe)
            ceps.push_back(Cep{cep, nome, uf});
    }
    if (!r.gravou())
        return r;
    std::stable_sort(ceps.begin(), ceps.end(),
                     [](const Cep &a, const Cep &b) { return a.cep != b.cep ? a.cep < b.cep : a.nome < b.nome; });
    // A city is known by its name without case and accents and by its state
    // ("Guarulhos" of the worksheet is "GUARULHOS" of the list; two states' cities of one
    // name are two cities).
    auto chaveCidade = [](const QString &nome, const QString &uf) {
        return RemoveAcentos(nome.simplified()).toUpper() + QLatin1Char('|') + uf.trimmed().toUpper();
    };
    QHash<QString, QStringList> cidades;
    for (const db::Row &row : con.execute(S("SELECT CIDADE, UF, CODIGO FROM CIDADES_IBGE")).rows)
        cidades[chaveCidade(row[0].toString(), row[1].toString())] << row[2].toString().trimmed();
    const QSet<QString> existentes = chaves(con, S("SELECT CEP_I, UF FROM CEP_SEQ"));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO CEP_SEQ (CEP_I, CEP_F, CIDADE, UF, CODIBGE) VALUES (?, ?, ?, ?, ?)"));
    for (size_t i = 0; i < ceps.size();) {
        const Cep &inicio = ceps[i];
        size_t j = i;
        while (j + 1 < ceps.size() && ceps[j + 1].nome == inicio.nome)
            ++j;
        const QStringList codigos = cidades.value(chaveCidade(inicio.nome, inicio.uf));
        if (existentes.contains(inicio.cep + QLatin1Char('|') + inicio.uf)) {
            ++r.repetidas;
        } else {
            ins.execute({inicio.cep, ceps[j].cep, inicio.nome, inicio.uf, codigos.size() == 1 ? QVariant(codigos.front()) : QVariant()});
            ++r.incluidas[S("CEP_SEQ")];
        }
        i = j + 1;
    }
    tr.commit();
    return r;
}

namespace {

struct Funcionario {
    QString setor, nome, funcao;
    QVariant codcon;
};

// An employee table of the company, by code.
QHash<int, Funcionario> funcionarios(db::Connection &con, int empresa)
{
    QHash<int, Funcionario> m;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, SETOR, NOME, FUNCAO, CODCON FROM FUNCIONARIOS WHERE EMP = ?"),
                                        {empresa})
                                .rows)
        m.insert(r[0].toInt(), Funcionario{r[1].toString(), r[2].toString(), r[3].toString(), r[4]});
    return m;
}

// "YYYYMM" of the DOS tables -> "MMYYYY"; empty when not a month.
QString mesAnoDos(const QString &t)
{
    if (!importacao::digitos(t, 6))
        return QString();
    const int mes = t.mid(4, 2).toInt();
    if (mes < 1 || mes > 12)
        return QString();
    return t.mid(4, 2) + t.left(4);
}

} // namespace

ResultadoImportador ImportaFolhaDos(db::Connection &con, const QString &pasta, int ano, int empresa)
{
    ResultadoImportador r;
    static const QStringList valoresFl = {S("SALARIO"), S("BINSS"), S("BIRRF"), S("BFGTS"), S("TBRUTO"), S("TDESC"),
                                          S("INSS"), S("FGTS"), S("IRRF"), S("SALMAT"), S("SALFAM"), S("LIQUIDO")};
    const QString nomeFl = S("FL%1.dbf").arg(ano);
    const QString nomeRd = S("RD%1.dbf").arg(ano);
    const auto fl = importacao::abreDbf(pasta, nomeFl, QStringList{S("MAT"), S("MESANO")} + valoresFl, r);
    if (!fl)
        return r;
    const auto rd = importacao::abreDbf(pasta, nomeRd, {S("MAT"), S("COD"), S("MESANO"), S("QUANT"), S("VALOR")}, r);
    if (!rd)
        return r;

    const QHash<int, Funcionario> funcs = funcionarios(con, empresa);
    struct ItemCatalogo {
        QString adc, extra, fgts, inss, ir, rsr, sindical;
    };
    QHash<QString, ItemCatalogo> catalogo;
    for (const db::Row &row : con.execute(S("SELECT CODIGO, ADC, EXTRA, FGTS, INSS, IR, RSR, SINDICAL FROM TABREMDESC "
                                            "WHERE EMPRESA = ?"),
                                          {empresa})
                                  .rows)
        catalogo.insert(row[0].toString().trimmed(),
                        ItemCatalogo{row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString(),
                                     row[5].toString(), row[6].toString(), row[7].toString()});

    // Check both tables whole.
    struct Cabecalho {
        int mat;
        QString mesAno;
        int lote;
        std::map<QString, Currency> v;
    };
    struct Item {
        int mat;
        QString mesAno, cod;
        Currency quant, valor;
    };
    QList<Cabecalho> cabecalhos;
    QList<Item> itens;
    QHash<QString, int> vistos;
    auto matricula = [&](const QString &arq, int reg, const QString &t) -> std::optional<int> {
        const auto m = importacao::inteiro(t);
        if (!m || *m <= 0) {
            r.recusa(arq, reg, S("matrícula \"%1\" não é um número").arg(t));
            return std::nullopt;
        }
        if (!funcs.contains(*m)) {
            r.recusa(arq, reg, S("funcionário %1 não cadastrado na empresa %2").arg(*m).arg(empresa));
            return std::nullopt;
        }
        return m;
    };
    const QString arqFl = QFileInfo(fl->path).fileName();
    for (size_t i = 0; i < fl->rows.size(); ++i) {
        const QStringList &row = fl->rows[i];
        const int reg = fl->records[i];
        const auto mat = matricula(arqFl, reg, row[fl->column(S("MAT"))]);
        if (!mat)
            continue;
        const QString mesDos = row[fl->column(S("MESANO"))];
        const QString mesAno = mesAnoDos(mesDos);
        if (mesAno.isEmpty()) {
            r.recusa(arqFl, reg, S("mês \"%1\" não é ano e mês (AAAAMM)").arg(mesDos));
            continue;
        }
        Cabecalho c{*mat, mesAno, mesAno.left(2).toInt(), {}};  // LOTE: the month (1 to 12)
        bool ok = true;
        for (const QString &campo : valoresFl) {
            const QString t = row[fl->column(campo)];
            const auto v = importacao::numero(t);
            if (!v) {
                r.recusa(arqFl, reg, S("%1 \"%2\" não é um número").arg(campo, t));
                ok = false;
                break;
            }
            c.v[campo] = *v;
        }
        if (!ok)
            continue;
        const QString chave = S("%1|%2").arg(*mat).arg(mesAno);
        if (vistos.contains(chave)) {
            r.recusa(arqFl, reg, S("funcionário %1 repetido no mês %2 (registro %3)").arg(*mat).arg(mesDos).arg(vistos.value(chave)));
            continue;
        }
        vistos.insert(chave, reg);
        cabecalhos << c;
    }
    vistos.clear();
    const QString arqRd = QFileInfo(rd->path).fileName();
    for (size_t i = 0; i < rd->rows.size(); ++i) {
        const QStringList &row = rd->rows[i];
        const int reg = rd->records[i];
        const auto mat = matricula(arqRd, reg, row[rd->column(S("MAT"))]);
        if (!mat)
            continue;
        const QString mesDos = row[rd->column(S("MESANO"))];
        const QString mesAno = mesAnoDos(mesDos);
        const QString cod = row[rd->column(S("COD"))];
        const QString tq = row[rd->column(S("QUANT"))], tv = row[rd->column(S("VALOR"))];
        const auto quant = importacao::numero(tq);
        const auto valor = importacao::numero(tv);
        if (mesAno.isEmpty())
            r.recusa(arqRd, reg, S("mês \"%1\" não é ano e mês (AAAAMM)").arg(mesDos));
        else if (!importacao::digitos(cod, 3) || !catalogo.contains(cod))
            r.recusa(arqRd, reg, S("código %1 não cadastrado na tabela de proventos e descontos").arg(cod));
        else if (!quant)
            r.recusa(arqRd, reg, S("QUANT \"%1\" não é um número").arg(tq));
        else if (!valor)
            r.recusa(arqRd, reg, S("VALOR \"%1\" não é um número").arg(tv));
        else {
            const QString chave = S("%1|%2|%3").arg(*mat).arg(mesAno, cod);
            if (vistos.contains(chave)) {
                r.recusa(arqRd, reg, S("código %1 repetido do funcionário %2 no mês %3 (registro %4)")
                                         .arg(cod).arg(*mat).arg(mesDos).arg(vistos.value(chave)));
                continue;
            }
            vistos.insert(chave, reg);
            itens << Item{*mat, mesAno, cod, *quant, *valor};
        }
    }
    if (!r.gravou())
        return r;

    // Rows already in the history are recognised by their keys and kept.
    const QSet<QString> temCab = chaves(con, S("SELECT MATFUN, MESANO FROM FOLGERAL WHERE EMPRESA = ?"), {empresa});
    const QSet<QString> temItem = chaves(con, S("SELECT MATFUN, MESANO, CODRDE FROM RDEGERAL WHERE EMPRESA = ? AND TIPORDE = 0"),
                                         {empresa});
    db::TransactionScope tr(con);
    db::PreparedStatement insCab(
        con, S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO, BASEMP, BASEXT, BASINSS, BASSIND, BASFGTS, BASIRRF, "
               "BRUTO, DESCTO, INSS, IRRF, LIQUIDO, SALFAM, SALMAT, SALMES, CODSET, NOME, FUNCAO, CODCON, LOTE, STATUS) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)"));
    for (const Cabecalho &c : cabecalhos) {
        if (temCab.contains(S("%1|%2").arg(c.mat).arg(c.mesAno))) {
            ++r.repetidas;
            continue;
        }
        const Funcionario &f = funcs[c.mat];
        auto v = [&](const char *campo) { return dinheiro(c.v.at(S(campo))); };
        insCab.execute({c.mat, empresa, c.mesAno, v("BINSS"), v("BINSS"), v("BINSS"), v("BINSS"), v("BFGTS"),
                        v("BIRRF"), v("TBRUTO"), v("TDESC"), v("INSS"), v("IRRF"), v("LIQUIDO"), v("SALFAM"),
                        v("SALMAT"), v("SALARIO"), f.setor, f.nome, f.funcao, f.codcon, c.lote});
        ++r.incluidas[S("FOLGERAL")];
    }
    db::PreparedStatement insItem(
        con, S("INSERT INTO RDEGERAL (MATFUN, CODRDE, EMPRESA, MESANO, TIPORDE, INCADC, INCEXTRA, INCFGTS, INCINSS, "
               "INCIRRF, INCRSR, INCSINDICAL, QUANT, TIPO, VALOR, VALREM, VALDES, CODSET) "
               "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"));
    for (const Item &it : itens) {
        if (temItem.contains(S("%1|%2|%3").arg(it.mat).arg(it.mesAno, it.cod))) {
            ++r.repetidas;
            continue;
        }
        const ItemCatalogo &t = catalogo[it.cod];
        // Earnings are the codes up to 500, deductions those above.
        const bool desconto = it.cod > QLatin1String("500");
        insItem.execute({it.mat, it.cod, empresa, it.mesAno, t.adc, t.extra, t.fgts, t.inss, t.ir, t.rsr, t.sindical,
                         dinheiro(it.quant), dinheiro(it.valor), dinheiro(desconto ? Currency() : it.valor),
                         dinheiro(desconto ? it.valor : Currency()), funcs[it.mat].setor});
        ++r.incluidas[S("RDEGERAL")];
    }
    tr.commit();
    return r;
}

QString BancoFaturamento(db::Connection &principal)
{
    return ParametroTexto(principal, S("BANCO_FAT"));
}

QString CepPrimeiroPaciente(db::Connection &faturamento)
{
    const db::QueryResult r = faturamento.execute(S("SELECT FIRST 1 CEP FROM PACIENTES WHERE CEP IS NOT NULL ORDER BY 1"));
    return r.rows.empty() ? QString() : soDigitos(r.rows[0][0].toString());
}

QList<FaixaCep> FaixasDoCep(db::Connection &con, const QString &cep)
{
    QList<FaixaCep> l;
    const QString prefixo = soDigitos(cep).left(5);
    if (prefixo.size() != 5)
        return l;
    for (const db::Row &row : con.execute(S("SELECT CEP_I, CEP_F, CIDADE, UF, CODIBGE FROM CEP_SEQ WHERE CEP_I <= ? AND CEP_F >= ? "
                                            "ORDER BY CEP_I"),
                                          {prefixo, prefixo})
                                  .rows)
        l << FaixaCep{row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                      row[3].toString().trimmed(), row[4].toString().trimmed()};
    return l;
}

} // namespace zuzaz
