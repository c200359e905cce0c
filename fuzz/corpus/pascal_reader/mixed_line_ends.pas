implementation
function F(a: Integer): Integer; forward;
procedure Q; begin s := 'it''s (* no {comment} // here'; end;begin F; end.
