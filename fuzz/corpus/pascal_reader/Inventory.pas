unit Inventory;

interface

type
  TItemKind = (ikTool, ikPart, ikSupply);

  TItem = record
    Name: string[40];
    Kind: TItemKind;
    Count: Integer;
    Price: Currency;
  end;

function KindName(Kind: TItemKind): string;
function StockValue(const Items: array of TItem): Currency;
procedure Restock(var Item: TItem; Minimum, Batch: Integer);
procedure SortByName(var Items: array of TItem);

implementation

function KindName(Kind: TItemKind): string;
begin
  case Kind of
    ikTool: Result := 'Tool';
    ikPart: Result := 'Part';
    ikSupply: Result := 'Supply';
  end;
end;

function StockValue(const Items: array of TItem): Currency;
var
  I: Integer;
begin
  Result := 0;
  for I := Low(Items) to High(Items) do
    with Items[I] do
      Result := Result + Count * Price;
end;

procedure Restock(var Item: TItem; Minimum, Batch: Integer);
begin
  if Batch <= 0 then
    Exit;
  while Item.Count < Minimum do
  begin
    Item.Count := Item.Count + Batch;
    if Item.Kind = ikSupply then
      Item.Price := Item.Price * 0.95
  end;
end;

procedure SortByName(var Items: array of TItem);
var
  I, J: Integer;
  Swapped: Boolean;
  T: TItem;
begin
  I := High(Items);
  repeat
    Swapped := False;
    for J := Low(Items) to I - 1 do
      if CompareText(Items[J].Name, Items[J + 1].Name) > 0 then
      begin
        T := Items[J];
        Items[J] := Items[J + 1];
        Items[J + 1] := T;
        Swapped := True;
      end;
    Dec(I);
  until not Swapped;
end;

initialization
  // nothing to set up
finalization
end.
