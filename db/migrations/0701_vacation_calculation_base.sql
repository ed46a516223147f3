-- The rows the vacation's monthly remuneration was calculated on, in order: the salary first, then
-- each verba averaged into it (code, description and average as "code_description_value").
CREATE TABLE KPXF_EMP_TFERIASBASECALC (
    BDCODEMP        INTEGER NOT NULL,
    BDCODCOL        INTEGER NOT NULL,
    BDINIPERAQUISFE DATE NOT NULL,
    BDCODFE         INTEGER NOT NULL,
    BDITEMFEBC      INTEGER NOT NULL,
    BDDESCFEBC      VARCHAR(300) NOT NULL,
    PRIMARY KEY (BDCODEMP, BDCODCOL, BDINIPERAQUISFE, BDCODFE, BDITEMFEBC)
);
