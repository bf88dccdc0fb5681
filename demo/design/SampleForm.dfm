object IWForm1: TIWForm1
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  Title = 'Design host sample'
  object IWRegion1: TIWRegion
    Left = 16
    Top = 16
    Width = 300
    Height = 200
  end
  object Store1: TIWZQJQStore
  end
end
