-- The rights of the demo's agreement of both parties (cause 8, CLT art. 484-A), by the
-- rule every database gets (RESCISOES_DIREITOS_ACORDO, db/main 2121); and the notice
-- date printed on the termination form (TRCT box 25) for the causes that have a notice:
-- dismissal without cause, resignation and agreement.
EXECUTE PROCEDURE RESCISOES_DIREITOS_ACORDO;
UPDATE TABOCO SET IMP_AVISO = 'S' WHERE CODIGO IN (2, 4, 8) AND IMP_AVISO = 'N';
