#include "Suporte.h"

#include "platform/db/FbConnection.h"

namespace zuzaz {

#define S QStringLiteral

QString TextoSituacaoChamado(const QString &status)
{
    return status.trimmed() == StatusFechado ? S("Fechado") : S("Aberto");
}

QString ConsultaChamados(const QString &condicao)
{
    return S("SELECT C.*, U.NOME AS NOMEUSU, A.DESCRICAO AS ASSUNTO, F.NOME AS NOMEFUNC FROM CHAMADOS C "
             "LEFT JOIN USUARIOS U ON U.CODUSU = C.ID_USUARIO "
             "LEFT JOIN ASSUNTOS A ON A.ID_ASSUNTO = C.ID_ASSUNTO "
             "LEFT JOIN FUNCIONARIOS F ON F.EMP = :WEMP AND F.CODIGO = C.MATFUN "
             "WHERE %1 ORDER BY C.ID_CHAMADO DESC")
        .arg(condicao.isEmpty() ? S("1 = 1") : condicao);
}

FiltroChamados FiltroChamadosVisiveis(int nivel, int usuarioLogado, std::optional<int> usuarioEscolhido,
                                      SituacaoChamados situacao)
{
    FiltroChamados f;
    QStringList partes;
    if (nivel != NivelSuporte) {
        // An ordinary user's own tickets, whatever was chosen in "Filtrar Usuário".
        partes << S("C.ID_USUARIO = :WUSU");
        f.parametros.insert(S("WUSU"), usuarioLogado);
    } else if (usuarioEscolhido) {
        partes << S("C.ID_USUARIO = :WUSU");
        f.parametros.insert(S("WUSU"), *usuarioEscolhido);
    }
    if (situacao != SituacaoChamados::Todos) {
        partes << S("C.STATUS = :WSTATUS");
        f.parametros.insert(S("WSTATUS"), situacao == SituacaoChamados::Fechados ? StatusFechado : StatusAberto);
    }
    f.condicao = partes.join(S(" AND "));
    return f;
}

const QString ConsultaDetalhesChamado =
    S("SELECT D.*, U.NOME AS NOMEUSU FROM CHAMADOS_DET D LEFT JOIN USUARIOS U ON U.CODUSU = D.ID_USUARIO "
      "WHERE D.ID_CHAMADO = :WID ORDER BY D.DATA, D.HORA, D.ID_DETALHE");

const QString ConsultaAssuntos = S("SELECT * FROM ASSUNTOS ORDER BY DESCRICAO");
const QString ConsultaAssuntosPorInicio = S("SELECT * FROM ASSUNTOS WHERE DESCRICAO LIKE :WTEXTO ORDER BY DESCRICAO");

QString PadraoAssunto(const QString &digitado)
{
    return digitado.toUpper() + S("%");
}

int IncluiAssunto(db::Connection &con, const QString &descricao)
{
    const QString texto = descricao.trimmed().toUpper();
    if (texto.isEmpty())
        throw Recusa(S("Digite a descrição do assunto."));
    if (texto.size() > 60)
        throw Recusa(S("A descrição do assunto tem no máximo 60 caracteres."));
    const db::QueryResult r =
        con.execute(S("INSERT INTO ASSUNTOS (DESCRICAO) VALUES (?) RETURNING ID_ASSUNTO"), {texto});
    return r.rows.at(0).at(0).toInt();
}

QDate DataLimitePadrao(const QDate &hoje)
{
    return hoje.addDays(2);
}

QString RecusaDataLimite(const QDate &abertura, const QDate &limite)
{
    if (abertura.isValid() && limite.isValid() && abertura > limite)
        return S("Data limete não pode ser inferior da data de abertura do chamado");
    return {};
}

QString RecusaUrgencia(const QString &urgencia)
{
    return urgencia.trimmed().isEmpty() ? S("Preencha o campo Urgência") : QString();
}

QString RecusaFechar(int escolha)
{
    return escolha < 0 ? S("Marque a opção Fechar ??") : QString();
}

QString RecusaArquivoAnexo(const QString &caminho)
{
    if (caminho.size() > 100)
        return S("O caminho do arquivo tem %1 caracteres e cabem 100: mova o arquivo para uma pasta de nome mais "
                 "curto e anexe-o de novo.\n%2")
            .arg(caminho.size())
            .arg(caminho);
    return {};
}

namespace {

QString recusaDoChamado(int idChamado, const QString &status, int dono, int nivel, int usuario, bool exclusao)
{
    if (nivel != NivelSuporte && dono != usuario)
        return S("O chamado %1 é de outro usuário: só ele e o suporte o acompanham.").arg(idChamado);
    if (status.trimmed() == StatusFechado)
        return exclusao ? S("O chamado %1 está fechado e não pode ser excluído.").arg(idChamado)
                        : S("O chamado %1 está fechado e não recebe novos acompanhamentos.").arg(idChamado);
    return {};
}

} // namespace

QString RecusaNovoDetalhe(int idChamado, const QString &status, int dono, int nivel, int usuario)
{
    return recusaDoChamado(idChamado, status, dono, nivel, usuario, false);
}

QString RecusaExclusaoChamado(int idChamado, const QString &status, int dono, int nivel, int usuario)
{
    return recusaDoChamado(idChamado, status, dono, nivel, usuario, true);
}

int GravaDetalheChamado(db::Connection &con, const NovoDetalhe &d, bool fechar, const QDateTime &quando, int nivel)
{
    db::TransactionScope tr(con);
    // Read under lock, so a ticket closed by another user at the same moment refuses.
    const db::QueryResult c =
        con.execute(S("SELECT STATUS, ID_USUARIO FROM CHAMADOS WHERE ID_CHAMADO = ? WITH LOCK"), {d.idChamado});
    if (c.rows.empty())
        throw Recusa(S("O chamado %1 não existe mais: foi excluído por outro usuário.").arg(d.idChamado));
    const QString recusa = RecusaNovoDetalhe(d.idChamado, c.rows[0][0].toString(), c.rows[0][1].toInt(), nivel,
                                             d.usuario);
    if (!recusa.isEmpty())
        throw Recusa(recusa);
    const db::QueryResult r = con.execute(
        S("INSERT INTO CHAMADOS_DET (ID_CHAMADO, DATA, HORA, ID_USUARIO, DETALHE, PASTA_ARQUIVO) "
          "VALUES (?, ?, ?, ?, ?, ?) RETURNING ID_DETALHE"),
        {d.idChamado, d.data, d.hora, d.usuario, d.detalhe.isEmpty() ? QVariant() : QVariant(d.detalhe),
         d.pastaArquivo.trimmed().isEmpty() ? QVariant() : QVariant(d.pastaArquivo.trimmed())});
    if (fechar)
        con.execute(S("UPDATE CHAMADOS SET STATUS = ?, DATA_FIM = ?, HORA_FIM = ? WHERE ID_CHAMADO = ?"),
                    {StatusFechado, quando.date(), quando.time(), d.idChamado});
    tr.commit();
    return r.rows.at(0).at(0).toInt();
}

ChamadoImpresso LeChamadoImpresso(db::Connection &con, int idChamado)
{
    const db::QueryResult c = con.execute(
        S("SELECT C.ID_CHAMADO, C.DATA_INI, C.HORA_INI, U.NOME, A.DESCRICAO, C.STATUS, C.DATA_FIM FROM CHAMADOS C "
          "LEFT JOIN USUARIOS U ON U.CODUSU = C.ID_USUARIO LEFT JOIN ASSUNTOS A ON A.ID_ASSUNTO = C.ID_ASSUNTO "
          "WHERE C.ID_CHAMADO = ?"),
        {idChamado});
    if (c.rows.empty())
        throw Recusa(S("O chamado %1 não existe mais: foi excluído por outro usuário.").arg(idChamado));
    const auto &l = c.rows[0];
    ChamadoImpresso r;
    r.idChamado = l[0].toInt();
    r.dataIni = l[1].toDate();
    r.horaIni = l[2].toTime();
    r.abertoPor = l[3].isNull() ? QString() : l[3].toString().trimmed();
    r.assunto = l[4].isNull() ? QString() : l[4].toString().trimmed();
    r.situacao = TextoSituacaoChamado(l[5].toString());
    r.dataFim = l[6].toDate();
    const db::QueryResult d = con.execute(
        S("SELECT D.DATA, D.HORA, U.NOME, D.DETALHE FROM CHAMADOS_DET D "
          "LEFT JOIN USUARIOS U ON U.CODUSU = D.ID_USUARIO WHERE D.ID_CHAMADO = ? "
          "ORDER BY D.DATA, D.HORA, D.ID_DETALHE"),
        {idChamado});
    for (const auto &x : d.rows)
        r.detalhes.push_back({x[0].toDate(), x[1].toTime(), x[2].isNull() ? QString() : x[2].toString().trimmed().left(15),
                              x[3].isNull() ? QString() : x[3].toString()});
    return r;
}

} // namespace zuzaz
