#include "ImportaOutraFolha.h"

#include "data/DigitosVerificadores.h"
#include "employees/RegrasDependentes.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/textfile/TextFile.h"
#include "platform/textfile/TextoVerificado.h"

#include <QHash>
#include <QSet>

#include <map>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

// The digits (and, for amounts, the comma) of a field.
QString so(const QString &t, bool virgula)
{
    QString d;
    for (const QChar c : t)
        if (c.isDigit() || (virgula && c == QLatin1Char(',')))
            d += c;
    return d;
}

std::optional<Currency> valor(const QString &t, int linha, const char *nome, ResultadoImportador &r, bool &ok)
{
    const QString v = so(t, true);
    if (v.isEmpty() && t.trimmed().isEmpty())
        return std::nullopt;
    // Only digits, the thousands dots and the decimal comma: a letter in an amount
    // ("1.5OO,00") is a damaged line, not a smaller amount.
    bool limpo = true;
    for (const QChar c : t)
        limpo = limpo && (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(' '));
    const auto c = limpo ? Currency::parseBrazilian(v) : std::nullopt;
    if (!c) {
        r.recusa(QString(), linha, S("%1 \"%2\" não é um valor").arg(QString::fromLatin1(nome), t.trimmed()));
        ok = false;
    }
    return c;
}

} // namespace

QList<FuncionarioContraCheque> LeContraCheques(const QStringList &linhas, ResultadoImportador &r, LeituraContraCheque leitura)
{
    const bool fixos = leitura == LeituraContraCheque::Fixos;
    QList<FuncionarioContraCheque> funcs;
    bool itens = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const int n = i + 1;
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        if (columns(l, 4, 4) == QLatin1String(".")) {
            bool ok = false;
            const qint64 reg = so(columns(l, 1, 10), false).toLongLong(&ok);
            if (!ok || reg <= 0 || reg > 2147483647LL) {
                r.recusa(QString(), n, S("registro \"%1\" não é um número").arg(columns(l, 1, 10).trimmed()));
                continue;
            }
            funcs << FuncionarioContraCheque{n, reg, columns(l, 12, 38).trimmed(), {}};
            itens = false;
            continue;
        }
        if (columns(l, 2, 6) == QLatin1String("CARGO")) {
            itens = true;
            continue;
        }
        if (columns(l, 2, 5) == QLatin1String("PREF")) {
            itens = false;
            continue;
        }
        const QString codigo = so(columns(l, 1, 5), false);
        if (!itens || codigo.isEmpty())
            continue;
        if (funcs.isEmpty()) {
            r.recusa(QString(), n, S("item antes do primeiro funcionário"));
            continue;
        }
        bool ok = true;
        ItemContraCheque it{n, codigo.toInt(), columns(l, 6, 36).trimmed(), valor(columns(l, 47, 56), n, "provento", r, ok),
                            fixos ? valor(columns(l, 59, 71), n, "desconto", r, ok) : valor(columns(l, 61, 70), n, "desconto", r, ok),
                            fixos ? valor(columns(l, 38, 43), n, "quantidade", r, ok) : std::nullopt};
        if (ok)
            funcs.last().itens << it;
    }
    return funcs;
}

ResultadoImportador ImportaCodigosOutros(db::Connection &con, const ArquivoTexto &arquivo, int empresa)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    const QList<FuncionarioContraCheque> funcs = LeContraCheques(lido.linhas, r);
    if (!r.gravou())
        return r;
    // Each code once, with the description and kind it last showed.
    std::map<int, std::pair<QString, QVariant>> codigos;
    for (const FuncionarioContraCheque &f : funcs)
        for (const ItemContraCheque &it : f.itens)
            codigos[it.codigo] = {it.descricao.left(60), it.provento ? QVariant(S("R")) : it.desconto ? QVariant(S("D")) : QVariant()};
    QHash<int, QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT COD_OUTRO, DESCRICAO FROM RDE_OUTROS WHERE EMPRESA = ?"), {empresa}).rows)
        existentes.insert(row[0].toInt(), row[1].toString());
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, EMPRESA, TIPO) VALUES (?, ?, ?, ?)"));
    db::PreparedStatement upd(con, S("UPDATE RDE_OUTROS SET DESCRICAO = ? WHERE COD_OUTRO = ? AND EMPRESA = ?"));
    for (const auto &[codigo, d] : codigos) {
        if (!existentes.contains(codigo)) {
            ins.execute({codigo, d.first, empresa, d.second});
            ++r.incluidas[S("RDE_OUTROS")];
        } else if (existentes.value(codigo) != d.first) {
            upd.execute({d.first, codigo, empresa});
            ++r.alteradas[S("RDE_OUTROS")];
        } else {
            ++r.repetidas;
        }
    }
    tr.commit();
    return r;
}

namespace {

// "Contra Cheque" and "Fixos ": the fixed items (and, for "Fixos ", the register
// fields) of the listing's employees.
ResultadoImportador fixosDoContraCheque(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje,
                                        const ItensCadastroFixos *cadastro)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    const QList<FuncionarioContraCheque> funcs =
        LeContraCheques(lido.linhas, r, cadastro ? LeituraContraCheque::Fixos : LeituraContraCheque::Valores);
    QHash<qint64, int> porCartao;
    for (const db::Row &row : con.execute(S("SELECT CARTAO, CODIGO FROM FUNCIONARIOS WHERE EMP = ? AND CARTAO IS NOT NULL"), {empresa}).rows)
        porCartao.insert(row[0].toLongLong(), row[1].toInt());
    struct Mapa {
        QString nosso, tipoFixo, incide, tipo;
    };
    QHash<int, Mapa> mapa;
    for (const db::Row &row : con.execute(S("SELECT COD_OUTRO, NOSSOCOD, TIPO_FIXO, INCIDE, TIPO FROM RDE_OUTROS WHERE EMPRESA = ?"),
                                          {empresa})
                                  .rows)
        mapa.insert(row[0].toInt(), Mapa{row[1].toString().trimmed(), row[2].toString().trimmed(), row[3].toString(), row[4].toString()});
    QSet<QString> tabela;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ?"), {empresa}).rows)
        tabela.insert(row[0].toString().trimmed());
    if (cadastro && !cadastro->sindicato.isEmpty()) {
        const QString cnpj = cadastro->cnpjSindicato.trimmed();
        if (!importacao::digitos(cnpj, 14) || !DigitoCPF(cnpj, DocumentoCNPJ))
            r.erro = TextoDigitoInvalido(S("CNPJ do sindicato"), cnpj);
        else if (con.execute(S("SELECT FIRST 1 1 FROM SINDICATOS WHERE CNPJ = ?"), {cnpj}).rows.empty())
            r.erro = S("Sindicato de CNPJ %1 não cadastrado.").arg(cnpj);
        if (!r.erro.isEmpty())
            return r;
    }
    struct Fixo {
        int matfun;
        Mapa m;
        Currency valor;
    };
    std::vector<Fixo> fixos;
    QSet<QString> vistos;
    // register fields per employee: column -> value and the line that gave it
    std::map<int, std::map<QString, std::pair<QVariant, int>>> campos;
    auto poe = [&](int matfun, const char *coluna, const QVariant &v, int linha) {
        auto &c = campos[matfun];
        const QString k = QString::fromLatin1(coluna);
        const auto i = c.find(k);
        if (i != c.end() && i->second.first != v) {
            r.recusa(QString(), linha, S("%1 difere do da linha %2").arg(k).arg(i->second.second));
            return;
        }
        c[k] = {v, linha};
    };
    for (const FuncionarioContraCheque &f : funcs) {
        if (!porCartao.contains(f.registro)) {
            r.recusa(QString(), f.linha, S("funcionário de registro %1 (%2) não cadastrado").arg(f.registro).arg(f.nome));
            continue;
        }
        const int matfun = porCartao.value(f.registro);
        for (const ItemContraCheque &it : f.itens) {
            const QString quem = S("Codigo - %1 - %2").arg(it.codigo).arg(it.descricao);
            if (!mapa.contains(it.codigo)) {
                r.recusa(QString(), it.linha, quem + S("Não Cadastrado na Tabela RDE_OUTROS"));
                continue;
            }
            const Mapa &m = mapa[it.codigo];
            if (!tabela.contains(m.nosso)) {
                r.recusa(QString(), it.linha, quem + S("Não Associado a nossa tabela"));
                continue;
            }
            // Earnings are our codes up to 500, deductions those above.
            const Currency montante = (m.nosso < QLatin1String("501") ? it.provento : it.desconto).value_or(Currency());
            if (cadastro) {
                if (m.nosso == cadastro->sindicato)
                    poe(matfun, "CNPJSIND", cadastro->cnpjSindicato.trimmed(), it.linha);
                if (m.nosso == cadastro->planoSaude) {
                    poe(matfun, "PLANO_SAUDE", 1, it.linha);
                    poe(matfun, "VALOR_PLANO", QVariant::fromValue(montante), it.linha);
                    poe(matfun, "RDE_PLANO", m.nosso, it.linha);
                }
                if (m.nosso == cadastro->tempoServico) {
                    poe(matfun, "TEMPOSER", QVariant::fromValue(it.quantidade.value_or(Currency())), it.linha);
                    poe(matfun, "PERCTEMSERV", QVariant::fromValue(cadastro->percentualTempoServico), it.linha);
                    poe(matfun, "INTERV", cadastro->intervaloTempoServico, it.linha);
                    poe(matfun, "VENCATS", cadastro->vencimentoTempoServico.isValid() ? QVariant(cadastro->vencimentoTempoServico)
                                                                                      : QVariant(),
                        it.linha);
                }
            }
            // "Contra Cheque" takes every kind of fixed item, "Fixos " values and percentages.
            if (m.tipoFixo.isEmpty() || (cadastro && m.tipoFixo != QLatin1String("P") && m.tipoFixo != QLatin1String("V")))
                continue;
            Currency v = montante;
            if (cadastro && m.tipoFixo == QLatin1String("P")) {
                // a percentage is printed in the quantity column
                if (!it.quantidade) {
                    r.recusa(QString(), it.linha, quem + S(" sem o percentual na coluna da quantidade"));
                    continue;
                }
                v = *it.quantidade;
            }
            const QString chave = S("%1|%2").arg(matfun).arg(m.nosso);
            if (vistos.contains(chave))
                continue;  // the employee's first item of that code makes the fixed item
            vistos.insert(chave);
            fixos.push_back(Fixo{matfun, m, v});
        }
    }
    if (!r.gravou())
        return r;
    QSet<QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT MATFUN, CODRDE FROM RDEFIXAS WHERE EMPRESA = ?"), {empresa}).rows)
        existentes.insert(S("%1|%2").arg(row[0].toInt()).arg(row[1].toString().trimmed()));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO RDEFIXAS (EMPRESA, INCIDE, TIPRDE, CODRDE, DATINI, MATFUN, VALRDE) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const Fixo &f : fixos) {
        if (existentes.contains(S("%1|%2").arg(f.matfun).arg(f.m.nosso))) {
            ++r.repetidas;
            continue;
        }
        ins.execute({empresa, f.m.incide, f.m.tipo, f.m.nosso, hoje, f.matfun, QVariant::fromValue(f.valor)});
        ++r.incluidas[S("RDEFIXAS")];
    }
    for (const auto &[matfun, c] : campos) {
        QStringList nomes;
        for (const auto &kv : c)
            nomes << kv.first;
        const db::Row atual =
            con.execute(S("SELECT %1 FROM FUNCIONARIOS WHERE EMP = ? AND CODIGO = ?").arg(nomes.join(S(", "))), {empresa, matfun})
                .rows.at(0);
        QStringList sets;
        std::vector<QVariant> valores;
        int i = 0;
        for (const auto &[coluna, v] : c) {
            const QVariant &antes = atual[size_t(i++)];
            const QVariant &novo = v.first;
            bool igual;
            if (novo.isNull())
                igual = antes.isNull();
            else if (novo.typeId() == QMetaType::QDate)
                igual = antes.toDate() == novo.toDate();
            else if (novo.typeId() == QMetaType::QString)
                igual = !antes.isNull() && antes.toString().trimmed() == novo.toString().trimmed();
            else {  // amounts and counts
                const auto ca = antes.isNull() ? std::nullopt : Currency::fromVariant(antes);
                const auto cv = Currency::fromVariant(novo);
                igual = ca && cv && *ca == *cv;
            }
            if (igual)
                continue;
            sets << coluna + S(" = ?");
            valores.push_back(v.first);
        }
        if (sets.isEmpty()) {
            ++r.repetidas;
            continue;
        }
        valores.push_back(empresa);
        valores.push_back(matfun);
        con.execute(S("UPDATE FUNCIONARIOS SET %1 WHERE EMP = ? AND CODIGO = ?").arg(sets.join(S(", "))), valores);
        ++r.alteradas[S("FUNCIONARIOS")];
    }
    tr.commit();
    return r;
}

} // namespace

ResultadoImportador ImportaContraCheque(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje)
{
    return fixosDoContraCheque(con, arquivo, empresa, hoje, nullptr);
}

ResultadoImportador ImportaFixosContraCheque(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje,
                                             const ItensCadastroFixos &cadastro)
{
    return fixosDoContraCheque(con, arquivo, empresa, hoje, &cadastro);
}

ResultadoImportador ImportaCadastroOutroSistema(db::Connection &con, const ArquivoTexto &arquivo, int empresa,
                                                const QString &prefixoSetor, const QDate &hoje)
{
    ResultadoImportador r;
    const QString setor = prefixoSetor.trimmed() + S("001001");
    const QString funcao = S("99001");
    if (con.execute(S("SELECT FIRST 1 1 FROM SETORES WHERE EMPRESA = ? AND CODIGO = ?"), {empresa, setor}).rows.empty()) {
        r.erro = S("Setor %1 não cadastrado na empresa: confira o campo Empresa.").arg(setor);
        return r;
    }
    if (con.execute(S("SELECT FIRST 1 1 FROM CARGOSSALARIOS WHERE EMPRESA = ? AND CODIGO = ?"), {empresa, funcao}).rows.empty()) {
        r.erro = S("Função %1 não cadastrada na empresa: crie-a antes de importar (os funcionários entram nela).").arg(funcao);
        return r;
    }
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    struct Campo {
        const char *coluna;
        int tamanho;
    };
    // The file's fields in order (text columns with their widths).
    static const Campo textos[] = {{"NOME", 50},     {"CPF", 11},   {"CTPS", 11},   {"PIS", 15},  {"RG", 15},
                                   {"ENDERECO", 50}, {"BAIRRO", 40}, {"NUMCEP", 8}, {"NOMCID", 40}, {"PAI", 60},
                                   {"MAE", 60}};
    struct Novo {
        qint64 cartao;
        std::vector<QVariant> valores;  // textos..., DNASCTO, ADMISSAO, SALARIO
    };
    std::vector<Novo> novos;
    QHash<qint64, int> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (l.trimmed().isEmpty())
            continue;
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        QStringList f = l.split(QLatin1Char(';'));
        if (f.size() == CamposCadastroOutroSistema + 1 && f.last().trimmed().isEmpty())
            f.removeLast();  // a closing ";"
        if (f.size() != CamposCadastroOutroSistema) {
            r.recusa(QString(), n, S("%1 campos, esperados %2 (linha quebrada?)").arg(f.size()).arg(CamposCadastroOutroSistema));
            continue;
        }
        for (QString &c : f)
            c = c.trimmed();
        const int antes = int(r.recusadas.size());
        bool ok = false;
        const qint64 cartao = f[0].toLongLong(&ok);
        if (!ok || cartao <= 0 || cartao > 2147483647LL)
            r.recusa(QString(), n, S("registro \"%1\" não é um número").arg(f[0]));
        else if (vistos.contains(cartao))
            r.recusa(QString(), n, S("registro %1 repetido (linha %2)").arg(cartao).arg(vistos.value(cartao)));
        else
            vistos.insert(cartao, n);
        f[8] = so(f[8], false);  // postal code without its dash
        std::vector<QVariant> valores;
        for (int k = 0; k < int(std::size(textos)); ++k) {
            const QString &v = f[k + 1];
            if (v.size() > textos[k].tamanho)
                r.recusa(QString(), n, S("%1 com %2 caracteres, máximo %3").arg(QLatin1String(textos[k].coluna)).arg(v.size()).arg(textos[k].tamanho));
            valores.push_back(v.isEmpty() ? QVariant() : QVariant(v));
        }
        if (f[1].isEmpty())
            r.recusa(QString(), n, S("nome vazio"));
        if (!f[2].isEmpty() && (!importacao::digitos(f[2], 11) || !DigitoCPF(f[2], DocumentoCPF)))
            r.recusa(QString(), n, TextoDigitoInvalido(S("CPF"), f[2]));
        if (!f[4].isEmpty() && (!importacao::digitos(f[4], 11) || !ValidaPIS(f[4])))
            r.recusa(QString(), n, TextoDigitoInvalido(S("PIS"), f[4]));
        if (!f[8].isEmpty() && f[8].size() != 8)
            r.recusa(QString(), n, S("CEP \"%1\" não tem 8 dígitos").arg(f[8]));
        for (const auto &[k, campo] : {std::pair{1, "nome"}, std::pair{10, "pai"}, std::pair{11, "mãe"}}) {
            const QString estranho = importacao::caractereEstranhoEmNome(f[k]);
            if (!estranho.isEmpty())
                r.recusa(QString(), n, importacao::motivoNomeEstranho(campo, f[k], estranho));
        }
        // Six digits, day, month and a two-digit year (importacao::dataAnoCurto).
        const auto nascimento = importacao::digitos(f[12], 6) ? importacao::dataAnoCurto(f[12], hoje) : std::nullopt;
        if (!nascimento)
            r.recusa(QString(), n, S("data de nascimento \"%1\" inválida").arg(f[12]));
        const auto admissao = importacao::digitos(f[13], 6) ? importacao::dataAnoCurto(f[13], hoje) : std::nullopt;
        if (!admissao)
            r.recusa(QString(), n, S("data de admissão \"%1\" inválida").arg(f[13]));
        if (nascimento && admissao) {
            const QString semSentido = importacao::datasSemSentido(*nascimento, *admissao, hoje);
            if (!semSentido.isEmpty())
                r.recusa(QString(), n, semSentido);
        }
        const auto salario = Currency::parseBrazilian(f[14]);
        if (!salario || *salario < Currency())
            r.recusa(QString(), n, S("salário \"%1\" não é um valor").arg(f[14]));
        if (int(r.recusadas.size()) != antes)
            continue;
        valores.push_back(*nascimento);
        valores.push_back(*admissao);
        valores.push_back(QVariant::fromValue(*salario));
        novos.push_back(Novo{cartao, valores});
    }
    if (!r.gravou())
        return r;
    QSet<qint64> cartoes;
    for (const db::Row &row : con.execute(S("SELECT CARTAO FROM FUNCIONARIOS WHERE EMP = ? AND CARTAO IS NOT NULL"), {empresa}).rows)
        cartoes.insert(row[0].toLongLong());
    QStringList colunas{S("CODIGO"), S("EMP"), S("CARTAO")};
    for (const Campo &c : textos)
        colunas << QString::fromLatin1(c.coluna);
    colunas << S("DNASCTO") << S("ADMISSAO") << S("SALARIO") << S("DATAFGTS") << S("SETOR") << S("FUNCAO") << S("NIVSAL")
            << S("JORNADA") << S("CODCAT") << S("NACIONALIDADE") << S("RACA") << S("RAIS_VINC") << S("CODAFT") << S("IMPRIM")
            << S("DATACAD") << S("OBSERVACAO");
    QStringList marcas;
    for (int k = 0; k < colunas.size(); ++k)
        marcas << S("?");
    db::TransactionScope tr(con);
    int codigo = con.execute(S("SELECT COALESCE(MAX(CODIGO), 0) FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows[0][0].toInt();
    db::PreparedStatement ins(con, S("INSERT INTO FUNCIONARIOS (%1) VALUES (%2)").arg(colunas.join(S(", ")), marcas.join(S(", "))));
    for (const Novo &e : novos) {
        if (cartoes.contains(e.cartao)) {
            ++r.repetidas;
            continue;
        }
        std::vector<QVariant> v{++codigo, empresa, int(e.cartao)};
        v.insert(v.end(), e.valores.begin(), e.valores.end());
        const QVariant admissao = e.valores[e.valores.size() - 2];
        v.insert(v.end(), {admissao, setor, funcao, 1, 220, S("01"), S("10"), 2, 1, 0, S("N"), hoje, S("Importado Outro Sistema")});
        ins.execute(v);
        ++r.incluidas[S("FUNCIONARIOS")];
    }
    tr.commit();
    return r;
}

ResultadoImportador ImportaDependentesOutroSistema(db::Connection &con, const ArquivoTexto &arquivo, int empresa, const QDate &hoje)
{
    ResultadoImportador r;
    // The file's code page told by its bytes unless the clerk said which.
    const auto lido = importacao::leTexto(arquivo, r);
    if (!lido.ok)
        return r;
    // Names of the company's employees; a name two employees share cannot be told apart.
    QHash<QString, int> porNome;
    QSet<QString> repetidos;
    for (const db::Row &row : con.execute(S("SELECT NOME, CODIGO FROM FUNCIONARIOS WHERE EMP = ? AND NOME IS NOT NULL"), {empresa}).rows) {
        const QString nome = row[0].toString().trimmed().toUpper();
        if (porNome.contains(nome))
            repetidos.insert(nome);
        porNome.insert(nome, row[1].toInt());
    }
    struct Dep {
        int matfun;
        QString nome;
        QDate nascto;
    };
    std::vector<Dep> deps;
    std::optional<int> matfun;  // the block's employee; nullopt outside a block or when refused
    bool emBloco = false;
    QSet<QString> vistos;
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &l = lido.linhas[i];
        const int n = i + 1;
        if (!importacao::textoLimpo(l)) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        if (l.trimmed().isEmpty())
            continue;
        if (emBloco && l.startsWith(S("      "))) {
            const QString nome = columns(l, 26, 55).trimmed();
            const QString dd = columns(l, 63, 64), mm = columns(l, 65, 66), aaaa = columns(l, 67, 70);
            const QDate d = (importacao::digitos(dd, 2) && importacao::digitos(mm, 2) && importacao::digitos(aaaa, 4))
                ? QDate(aaaa.toInt(), mm.toInt(), dd.toInt())
                : QDate();
            const QString estranho = importacao::caractereEstranhoEmNome(nome);
            if (nome.isEmpty())
                r.recusa(QString(), n, S("dependente sem nome"));
            else if (!estranho.isEmpty())
                r.recusa(QString(), n, importacao::motivoNomeEstranho("dependente", nome, estranho));
            else if (!d.isValid() || d > hoje)
                r.recusa(QString(), n, S("data de nascimento \"%1\" inválida").arg(columns(l, 63, 70)));
            else if (const QString semSentido = importacao::datasSemSentido(d, QDate(), hoje); !semSentido.isEmpty())
                r.recusa(QString(), n, semSentido);
            else if (matfun) {
                const QString chave = S("%1|%2").arg(*matfun).arg(nome.toUpper());
                if (vistos.contains(chave))
                    r.recusa(QString(), n, S("dependente %1 repetido").arg(nome));
                vistos.insert(chave);
                deps.push_back(Dep{*matfun, nome, d});
            }
            continue;
        }
        if (emBloco && l.startsWith(S("   ")))
            continue;  // a line of the block that is not a dependant
        if (!emBloco && l.startsWith(S("      ")) && !columns(l, 26, 55).trimmed().isEmpty()
            && importacao::digitos(columns(l, 63, 70), 8)) {
            r.recusa(QString(), n, S("dependente antes de qualquer funcionário"));
            continue;
        }
        // A line that does not begin with three blanks ends the block; it is an
        // employee line when it begins with his number (a digit in characters 1-8).
        emBloco = false;
        matfun.reset();
        const QString nome = columns(l, 9, 48).trimmed();
        if (nome.isEmpty() || l.startsWith(S("   ")) || so(columns(l, 1, 8), false).isEmpty())
            continue;  // headings and totals
        emBloco = true;
        const QString chave = nome.toUpper();
        if (repetidos.contains(chave))
            r.recusa(QString(), n, S("dois funcionários com o nome %1: cadastre os dependentes na ficha").arg(nome));
        else if (!porNome.contains(chave))
            r.recusa(QString(), n, S("funcionário %1 não cadastrado").arg(nome));
        else
            matfun = porNome.value(chave);
    }
    if (!r.gravou())
        return r;
    QSet<QString> existentes;
    for (const db::Row &row : con.execute(S("SELECT MATFUN, NOME FROM DEPENDENTES WHERE EMP = ?"), {empresa}).rows)
        existentes.insert(S("%1|%2").arg(row[0].toInt()).arg(row[1].toString().trimmed().toUpper()));
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO DEPENDENTES (CODIGO, EMP, MATFUN, NOME, NASCTO, REGISTRO, DEPIR, BAIXA, DEPSF) "
                                     "VALUES (0, ?, ?, ?, ?, 'IMPORT', 0, ?, ?)"));
    for (const Dep &d : deps) {
        if (existentes.contains(S("%1|%2").arg(d.matfun).arg(d.nome.toUpper()))) {
            ++r.repetidas;
            continue;
        }
        const QDate baixa = BaixaSalarioFamilia(d.nascto);
        ins.execute({empresa, d.matfun, d.nome, d.nascto, baixa, baixa < hoje ? 1 : 0});
        ++r.incluidas[S("DEPENDENTES")];
    }
    tr.commit();
    return r;
}

QList<GrupoCargoImportado> GruposCargosImportados(db::Connection &con, int empresa)
{
    QList<GrupoCargoImportado> l;
    // IMPRIM "N" marks an imported employee still in the old job; a job of the company's
    // first salary table gives the name and salary shown.
    for (const db::Row &row : con.execute(S("SELECT F.FUNCAO, COUNT(*), (SELECT FIRST 1 C.NOMECARGO FROM CARGOSSALARIOS C "
                                            "WHERE C.EMPRESA = F.EMP AND C.CODIGO = F.FUNCAO ORDER BY C.TABELA), "
                                            "(SELECT FIRST 1 C.SALARIO01 FROM CARGOSSALARIOS C WHERE C.EMPRESA = F.EMP "
                                            "AND C.CODIGO = F.FUNCAO ORDER BY C.TABELA) FROM FUNCIONARIOS F "
                                            "WHERE F.EMP = ? AND F.IMPRIM <> 'S' GROUP BY F.EMP, F.FUNCAO ORDER BY F.FUNCAO"),
                                          {empresa})
                                  .rows)
        l << GrupoCargoImportado{row[0].toString().trimmed(), row[2].toString().trimmed(),
                                 Currency::fromVariant(row[3]).value_or(Currency()), row[1].toInt()};
    return l;
}

int FuncionariosAAtualizar(db::Connection &con, int empresa)
{
    return con.execute(S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ? AND IMPRIM = 'N'"), {empresa}).rows[0][0].toInt();
}

ResultadoRemapeamento RemapeiaCargoImportado(db::Connection &con, int empresa, const QString &funcaoAtual,
                                            const QString &novaFuncao, int nivel)
{
    ResultadoRemapeamento r;
    if (nivel < 1 || nivel > 12) {
        r.erro = S("Nível %1 fora de 1 a 12.").arg(nivel);
        return r;
    }
    if (con.execute(S("SELECT FIRST 1 1 FROM CARGOSSALARIOS WHERE EMPRESA = ? AND CODIGO = ?"), {empresa, novaFuncao}).rows.empty()) {
        r.erro = S("Função %1 não cadastrada na empresa.").arg(novaFuncao);
        return r;
    }
    // Only the employees still waiting (the list shown): a regular employee whose job
    // shares the old code keeps his job.
    db::TransactionScope tr(con);
    r.funcionarios = int(con.execute(S("UPDATE FUNCIONARIOS SET FUNCAO = ?, NIVSAL = ?, IMPRIM = 'S' "
                                       "WHERE EMP = ? AND FUNCAO = ? AND IMPRIM <> 'S'"),
                                     {novaFuncao, nivel, empresa, funcaoAtual})
                             .rowsAffected);
    tr.commit();
    return r;
}

} // namespace zuzaz
