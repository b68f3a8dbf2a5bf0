#include "ImportaOutroSistema.h"

#include "platform/currency/Currency.h"
#include "platform/db/ConsultaRestrita.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace zuzaz {

namespace {

QString S(const char *t) { return QString::fromUtf8(t); }

Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

// A pay item is money paid: cents, half away from zero.
Currency centavos(const Currency &v) { return v.rounded(2, Rounding::HalfAwayZero); }

// Firebird's answers for a file it cannot open as a database of its own on-disk version.
constexpr long GdsOdsAntigo = 335544379;     // isc_wrong_ods
constexpr long GdsFormatoInvalido = 335544323; // isc_bad_db_format

struct Mapa {
    QString nossoCod;
    int tipoLan = 0;
};

struct ItemTabela {
    QString inss, ir, fgts, sindical, extra, rsr, adc, decimo, ferias;
};

struct ItemOutro {
    int evento = 0;
    QString nome;
    Currency referencia, valor;
    QString incInss;
};

} // namespace

void AbreBancoOutroSistema(db::Connection &outro, const QString &caminho, const QString &usuario, const QString &senha)
{
    db::ConnectionParams p;
    p.database = caminho;
    p.user = usuario;
    p.password = senha;
    try {
        outro.open(p);
    } catch (const db::DbError &e) {
        if (e.gdsCode() == GdsOdsAntigo || e.gdsCode() == GdsFormatoInvalido)
            throw RecusaLancamento(S("O banco do outro sistema (%1) é de uma versão do Firebird que esta instalação não abre. "
                                     "Restaure-o primeiro de um backup (gbak) nesta versão; nada foi importado.")
                                       .arg(caminho));
        throw RecusaLancamento(S("Não foi possível abrir o banco do outro sistema (%1): %2").arg(caminho, e.message()));
    }
    db::iniciaTransacaoSomenteLeitura(outro);
}

QString ResultadoFolhaOutroSistema::mensagem() const
{
    QString texto = linhas.mensagem();
    texto.replace(S("Lançamento concluído."), S("Importação concluída: %1 funcionário(s), %2 conferido(s) com o líquido do outro "
                                                 "sistema, %3 diferença(s) listada(s).")
                                                  .arg(funcionarios)
                                                  .arg(conferidos)
                                                  .arg(diferencas.size()));
    return texto;
}

ResultadoFolhaOutroSistema ImportaFolhaOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                             FormaImportacao forma, const PerguntaPasse &pergunta)
{
    const bool lote = forma == FormaImportacao::Lote;
    const QString mesAno = MesAnoDoLancamento(mes, ano);
    const QString mesTexto = S("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    const QDate dataIni(ano, mes, 1);
    const QDate dataFim(ano, mes, dataIni.daysInMonth());

    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const db::QueryResult remessa = outro.execute(
        S("SELECT FIRST 1 ID_REMESSA FROM FPREMESSA WHERE MES_PROC = ? AND ANO_PROC = ? ORDER BY ID_REMESSA"), {mes, ano});
    if (remessa.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem folha de %1; nada foi importado.").arg(mesTexto));
    const QVariant idRemessa = remessa.rows[0][0];
    if (!lote && !con.execute(S("SELECT FIRST 1 1 FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno}).rows.empty())
        throw RecusaLancamento(S("A folha de %1 já está no histórico da empresa %2; nada foi importado.").arg(mesTexto).arg(empresa));

    const db::QueryResult fichas = outro.execute(
        S("SELECT F.COD_FUNC, F.PROVENTOS, F.DESCONTOS, F.LIQUIDO, F.SAL_FAM, F.BASE_INSS, F.BASE_IRRF, U.NOME, U.NRO_CPF "
          "FROM FPFICHAF F JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = ? ORDER BY U.NOME"),
        {idRemessa});
    // Earnings before deductions, each in event order; events 19 and 61 and items not
    // above zero are not brought.
    QHash<int, QList<ItemOutro>> itens;
    for (const db::Row &r : outro.execute(
                                 S("SELECT I.COD_FUNC, E.COD_EVENTO, E.NOME, I.REFERENCIA, I.VR_PROCESSADO, I.INC_INSS, "
                                   "CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO "
                                   "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                   "WHERE I.ID_REMESSA = ? AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 AND E.COD_EVENTO <> 19 "
                                   "ORDER BY I.COD_FUNC, 7, E.COD_EVENTO"),
                                 {idRemessa})
                             .rows)
        itens[r[0].toInt()].append(ItemOutro{r[1].toInt(), r[2].toString().trimmed(), moeda(r[3]), moeda(r[4]),
                                             r[5].toString().trimmed()});
    QSet<int> rescindidos;
    for (const db::Row &r : outro.execute(S("SELECT COD_FUNC FROM FPRESCISAO WHERE ID_REMESSA = ?"), {idRemessa}).rows)
        rescindidos.insert(r[0].toInt());
    QHash<int, QDate> ferias;  // the first vacation of the employee in the batch
    for (const db::Row &r : outro.execute(S("SELECT COD_FUNC, DTA_INI_GOZO FROM FPFERIAS WHERE ID_REMESSA = ? ORDER BY DTA_INI_GOZO"),
                                          {idRemessa})
                                .rows)
        if (!ferias.contains(r[0].toInt()))
            ferias.insert(r[0].toInt(), r[1].toDate());

    // The code map: the first row of each code (the batch import only the entry types
    // below 3).
    QHash<QString, Mapa> mapa;
    for (const db::Row &r : con.execute(S("SELECT COD_OUT, NOSSO_COD, TIPOLAN FROM TABREMDEPARA WHERE COD_OUT IS NOT NULL "
                                          "AND (? = 0 OR TIPOLAN < 3) ORDER BY CODIGO"),
                                        {lote ? 1 : 0})
                            .rows) {
        const QString cod = r[0].toString().trimmed();
        if (!mapa.contains(cod))
            mapa.insert(cod, Mapa{r[1].toString().trimmed(), r[2].toInt()});
    }
    QHash<QString, ItemTabela> tabela;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC, DECIMO, FERIAS "
                                          "FROM TABREMDESC WHERE EMPRESA = ?"),
                                        {empresa})
                                .rows) {
        auto t = [&](int i) { return r[size_t(i)].toString().trimmed(); };
        tabela.insert(t(0), ItemTabela{t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)});
    }

    ResultadoFolhaOutroSistema res;
    if (fichas.rows.empty())
        throw RecusaLancamento(S("O lote de %1 do outro sistema não tem funcionários; nada foi importado.").arg(mesTexto));
    if (pergunta && !pergunta(S("Importar a folha de %1 do outro sistema: %2 funcionário(s) para o histórico (FOLGERAL e "
                                "RDEGERAL) da empresa %3. Confirma?")
                                  .arg(mesTexto)
                                  .arg(fichas.rows.size())
                                  .arg(empresa)))
        throw RecusaLancamento(TextoPasseCancelado());

    auto diferenca = [&](int matFun, const QString &codOutro, const QString &codRde, const QString &obs,
                         const Currency &nosso = Currency(), const Currency &deles = Currency()) {
        res.diferencas.append(DiferencaImportacao{matFun, codOutro, codRde, obs.left(200), nosso, deles, nosso - deles});
    };

    Currency outroBruto, outroDescto, outroLiquido;
    for (const db::Row &f : fichas.rows) {
        const int codFunc = f[0].toInt();
        const Currency proventos = moeda(f[1]), descontos = moeda(f[2]), liquido = moeda(f[3]), salFam = moeda(f[4]),
                       baseInss = moeda(f[5]), baseIrrf = moeda(f[6]);
        const QString nome = f[7].toString().trimmed(), cpf = f[8].toString().trimmed();
        outroBruto += proventos;
        outroDescto += descontos;
        outroLiquido += liquido;
        const db::QueryResult func = con.execute(
            S("SELECT FIRST 1 CODIGO, SETOR, FUNCAO, CODCON FROM FUNCIONARIOS WHERE CPF = ? AND EMP = ? ORDER BY CODIGO"),
            {cpf, empresa});
        if (cpf.isEmpty() || func.rows.empty()) {
            diferenca(0, QString::number(codFunc), QString(), nome + S(" CPF - ") + cpf + S(" Não Localizado em nossa base"));
            continue;
        }
        if (lote && rescindidos.contains(codFunc))
            continue;  // the termination import brings it
        const int mat = func.rows[0][0].toInt();
        const QVariant setor = func.rows[0][1], funcao = func.rows[0][2], codcon = func.rows[0][3];

        const QVariant bInss = QVariant::fromValue(baseInss);
        // BASDEC, BASEXT, BASFER, BASFGTS and BASINSS all take the INSS base.
        std::vector<QVariant> pc{QVariant::fromValue(proventos), QVariant::fromValue(descontos), QVariant::fromValue(liquido),
                                 setor, nome.left(50), funcao, codcon, dataIni, dataFim, bInss,
                                 QVariant::fromValue(proventos - salFam), bInss, bInss, bInss, bInss,
                                 QVariant::fromValue(baseIrrf), mes};
        const QString campos = S("BRUTO = ?, DESCTO = ?, LIQUIDO = ?, CODSET = ?, NOME = ?, FUNCAO = ?, CODCON = ?, DIASTRAB = 30, "
                                 "DATINI = ?, DATFIM = ?, STATUS = 2, CODAFT = 0, BASDEC = ?, BASEMP = ?, BASEXT = ?, "
                                 "BASFER = ?, BASFGTS = ?, BASINSS = ?, BASIRRF = ?, LOTE = ?");
        pc.insert(pc.end(), {mat, empresa, mesAno});
        const db::QueryResult u =
            con.execute(S("UPDATE FOLGERAL SET ") + campos + S(" WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), pc);
        if (u.rowsAffected > 0) {
            ++res.linhas.alteradas[S("FOLGERAL")];
        } else {
            con.execute(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, ?, ?)"), {mat, empresa, mesAno});
            con.execute(S("UPDATE FOLGERAL SET ") + campos + S(" WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), pc);
            ++res.linhas.incluidas[S("FOLGERAL")];
        }

        Currency ganhos, descontosItens;
        for (const ItemOutro &it : itens.value(codFunc)) {
            const QString evento = QString::number(it.evento);
            const auto m = mapa.constFind(evento);
            if (m == mapa.constEnd()) {
                diferenca(mat, evento, QString(),
                          S("Evento %1 - %2 sem código correspondente (TABREMDEPARA); não importado").arg(evento, it.nome),
                          Currency(), centavos(it.valor));
                continue;
            }
            const auto t = tabela.constFind(m->nossoCod);
            if (t == tabela.constEnd()) {
                diferenca(mat, evento, m->nossoCod,
                          S("Código %1 não está na tabela de rendimentos e descontos da empresa; não importado").arg(m->nossoCod),
                          Currency(), centavos(it.valor));
                continue;
            }
            const Currency valor = centavos(it.valor);
            // The side by the code in text order: up to "500" an earning, above a deduction.
            const bool provento = m->nossoCod < S("501");
            const bool desconto = m->nossoCod > S("500");
            if (provento)
                ganhos += valor;
            if (desconto)
                descontosItens += valor;
            QString lado = provento ? S(", VALREM = ?") : S(", VALDES = ?");
            std::vector<QVariant> pi{lote ? 1 : 0, QVariant::fromValue(it.referencia), QVariant::fromValue(valor),
                                     t->adc, t->extra, t->fgts, it.incInss, t->ir, t->rsr, t->sindical, setor, t->decimo,
                                     t->ferias, S("Imp. SPDATA"), dataIni, dataFim, QVariant::fromValue(valor),
                                     mat, empresa, mesAno, m->nossoCod, m->tipoLan};
            const QString camposItem = S("TIPO = ?, QUANT = ?, VALOR = ?, INCADC = ?, INCEXTRA = ?, INCFGTS = ?, INCINSS = ?, "
                                         "INCIRRF = ?, INCRSR = ?, INCSINDICAL = ?, CODSET = ?, DECIMO = ?, FERIAS = ?, "
                                         "OBSERVACAO = ?, DATINI = ?, DATFIM = ?, CTA_CONTABIL = ''")
                                       + lado;
            const QString chave = S(" WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = ?");
            if (con.execute(S("UPDATE RDEGERAL SET ") + camposItem + chave, pi).rowsAffected > 0) {
                ++res.linhas.alteradas[S("RDEGERAL")];
            } else {
                con.execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE) VALUES (?, ?, ?, ?, ?)"),
                            {mat, empresa, mesAno, m->nossoCod, m->tipoLan});
                con.execute(S("UPDATE RDEGERAL SET ") + camposItem + chave, pi);
                ++res.linhas.incluidas[S("RDEGERAL")];
            }
        }
        const Currency nossoLiquido = ganhos - descontosItens;
        const bool confere = centavos(nossoLiquido) == centavos(liquido);
        if (!confere)
            diferenca(mat, QString::number(codFunc), QString(),
                      S("%1: o líquido dos itens importados difere do líquido do outro sistema").arg(nome), nossoLiquido, liquido);
        // A vacation the history lacks: the header carries what was brought.
        const bool feriasSemRecibo =
            lote && ferias.contains(codFunc)
            && con.execute(S("SELECT 1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"), {mat, empresa, ferias.value(codFunc)})
                   .rows.empty();
        if (feriasSemRecibo)
            con.execute(S("UPDATE FOLGERAL SET STATUS = ?, BRUTO = ?, DESCTO = ?, LIQUIDO = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                        {confere ? 9 : 2, QVariant::fromValue(ganhos), QVariant::fromValue(descontosItens),
                         QVariant::fromValue(nossoLiquido), mat, empresa, mesAno});
        else
            con.execute(S("UPDATE FOLGERAL SET STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                        {confere ? 9 : 2, mat, empresa, mesAno});
        ++res.funcionarios;
        if (confere)
            ++res.conferidos;
    }

    for (const DiferencaImportacao &d : res.diferencas) {
        con.execute(S("INSERT INTO ERROS_IMPFOL (MATFUN, MESANO, OBSERVACAO, COD_OUT, CODRDE, NOSSO_VAL, VALOR_OUT, DIFERENCA) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {d.matFun, mesAno, d.observacao, d.codOutro, d.codRde.isEmpty() ? QVariant() : QVariant(d.codRde),
                     QVariant::fromValue(d.nossoValor), QVariant::fromValue(d.valorOutro), QVariant::fromValue(d.diferenca)});
        ++res.linhas.incluidas[S("ERROS_IMPFOL")];
    }

    // The month's totals on both sides.
    const db::Row nosso = con.execute(S("SELECT COUNT(*), COALESCE(SUM(BRUTO), 0), COALESCE(SUM(DESCTO), 0), COALESCE(SUM(LIQUIDO), 0) "
                                        "FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                                      {empresa, mesAno})
                              .rows.at(0);
    const int nrFunc = nosso[0].toInt(), nrOut = int(fichas.rows.size());
    const Currency bruto = centavos(moeda(nosso[1])), descto = centavos(moeda(nosso[2])), liq = centavos(moeda(nosso[3]));
    outroBruto = centavos(outroBruto);
    outroDescto = centavos(outroDescto);
    outroLiquido = centavos(outroLiquido);
    const std::vector<QVariant> conf{nrFunc, QVariant::fromValue(bruto), QVariant::fromValue(descto), QVariant::fromValue(liq),
                                     QVariant::fromValue(outroBruto), QVariant::fromValue(outroDescto),
                                     QVariant::fromValue(outroLiquido), QVariant::fromValue(bruto - outroBruto),
                                     QVariant::fromValue(descto - outroDescto), QVariant::fromValue(liq - outroLiquido), nrOut,
                                     nrFunc - nrOut, empresa, mesAno};
    const QString camposConf = S("NRFUNC = ?, BRUTO = ?, DESCTO = ?, LIQUIDO = ?, BRUT_OUT = ?, DESCTO_OUT = ?, LIQUIDO_OUT = ?, "
                                 "BRUTO_DIF = ?, DESCTO_DIF = ?, LIQUIDO_DIF = ?, NRFUN_OUT = ?, NRFUNC_DIF = ?");
    if (con.execute(S("UPDATE FOL_CONF SET ") + camposConf + S(" WHERE EMPRESA = ? AND MESANO = ?"), conf).rowsAffected > 0) {
        ++res.linhas.alteradas[S("FOL_CONF")];
    } else {
        con.execute(S("INSERT INTO FOL_CONF (EMPRESA, MESANO) VALUES (?, ?)"), {empresa, mesAno});
        con.execute(S("UPDATE FOL_CONF SET ") + camposConf + S(" WHERE EMPRESA = ? AND MESANO = ?"), conf);
        ++res.linhas.incluidas[S("FOL_CONF")];
    }
    tr.commit();
    return res;
}

} // namespace zuzaz
