-- An employee's vacation shares of a range of months (the INSS of the month over his vacations in
-- it) are read by employee and month: without this index the month index reads the whole company's
-- shares of those months for each employee.
CREATE INDEX IX_KPXF_EMP_TFERIASMES_COL ON KPXF_EMP_TFERIASMES (BDCODEMP, BDCODCOL, BDREFFE);
